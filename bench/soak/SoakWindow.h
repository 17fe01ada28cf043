#ifndef NORVAK_BENCH_SOAK_SOAKWINDOW_H
#define NORVAK_BENCH_SOAK_SOAKWINDOW_H

#include <windows.h>

// A visible top-level window with a client area of 320 x 240 at the screen's top-left corner.
HWND createSoakWindow();

void pumpMessages();

#endif
