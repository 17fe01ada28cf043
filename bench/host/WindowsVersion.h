#ifndef NORVAK_BENCH_HOST_WINDOWSVERSION_H
#define NORVAK_BENCH_HOST_WINDOWSVERSION_H

// Whether the system reports Windows 10, as the library asks it when it chooses its renderer.
bool reportsWindows10();

#endif
