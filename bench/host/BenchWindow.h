#ifndef NORVAK_BENCH_HOST_BENCHWINDOW_H
#define NORVAK_BENCH_HOST_BENCHWINDOW_H

#include <windows.h>

// A visible top-level window with the given client size at the screen's top-left corner.
HWND createBenchWindow(int clientWidth, int clientHeight);

// Dispatches every message waiting for this thread's windows.
void pumpMessages();

#endif
