// A player's use of Norvak.dll, thousands of times: open a handle, draw one frame, close it. First
// on one window, then with a new window for every handle. Prints the process's memory every 100
// cycles and the growth per cycle after the first 100 (the warm-up of the device and the caches).
// Usage: dll_soak_d3d11 [cycles on one window] [cycles with a new window each]   (3000 and 300)
#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include "BenchWindow.h"
#include "CycleMemory.h"
#include "FlatFrame.h"
#include "Norvak.h"
#include "WindowsVersion.h"

namespace {

// One open / draw / close; false when a call fails.
bool cycle(HWND window, const FlatFrame& frame)
{
    void* handle = IWinDrawOpen(window);
    if (handle == nullptr)
        return false;
    const bool drawn = IWinDrawRender(handle, &frame.info) == 1;
    pumpMessages();
    return IWinDrawClose(handle) == 1 && drawn;
}

// Runs count cycles, on window or (NULL) on a new window each.
int soak(const char* title, int count, HWND window, const FlatFrame& frame)
{
    return runCycles(title, count, 100, [&](int) {
        HWND own = window != nullptr ? window : createBenchWindow(320, 240);
        pumpMessages();
        const bool done = cycle(own, frame);
        if (window == nullptr) {
            DestroyWindow(own);
            pumpMessages();
        }
        return done;
    });
}

} // namespace

int main(int argc, char** argv)
{
    const int oneWindowCycles = argc > 1 ? atoi(argv[1]) : 3000;
    const int newWindowCycles = argc > 2 ? atoi(argv[2]) : 300;
    const char* path = reportsWindows10() ? "Direct3D 11" : "DirectDraw";
    const FlatFrame frame(320, 240, 145, 54, 34);
    HWND window = createBenchWindow(320, 240);
    pumpMessages();
    char title[80];
    snprintf(title, sizeof(title), "%s path, one window", path);
    int failures = soak(title, oneWindowCycles, window, frame);
    DestroyWindow(window);
    pumpMessages();
    snprintf(title, sizeof(title), "%s path, a new window each cycle", path);
    failures += soak(title, newWindowCycles, nullptr, frame);
    return failures == 0 ? 0 : 1;
}
