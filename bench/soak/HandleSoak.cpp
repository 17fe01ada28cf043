// A player's use of Norvak.dll, thousands of times: open a handle, draw one frame, close it. First
// on one window, then with a new window for every handle. Prints the process's memory every 100
// cycles and the growth per cycle after the first 100 (the warm-up of the device and the caches).
// Usage: dll_soak_d3d11 [cycles on one window] [cycles with a new window each]   (3000 and 300)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "CycleMemory.h"
#include "Norvak.h"
#include "SoakWindow.h"

namespace {

struct Frame {
    std::vector<unsigned char> planes[3];
    VideoFrameInfo info;

    Frame(int width, int height)
    {
        memset(&info, 0, sizeof(info));
        const int sizes[3] = {width * height, width * height / 4, width * height / 4};
        const unsigned char values[3] = {145, 54, 34};
        for (int i = 0; i < 3; ++i) {
            planes[i].assign(sizes[i], values[i]);
            info.planes[i] = planes[i].data();
            info.strides[i] = i == 0 ? width : width / 2;
        }
        info.width = width;
        info.height = height;
    }
};

// One open / draw / close; false when a call fails.
bool cycle(HWND window, const Frame& frame)
{
    void* handle = IWinDrawOpen(window);
    if (handle == nullptr)
        return false;
    const bool drawn = IWinDrawRender(handle, &frame.info) == 1;
    pumpMessages();
    return IWinDrawClose(handle) == 1 && drawn;
}

// Runs count cycles, on window or (NULL) on a new window each.
int soak(const char* title, int count, HWND window, const Frame& frame)
{
    return runCycles(title, count, [&](int) {
        HWND own = window != nullptr ? window : createSoakWindow();
        pumpMessages();
        const bool done = cycle(own, frame);
        if (window == nullptr) {
            DestroyWindow(own);
            pumpMessages();
        }
        return done;
    });
}

bool isWindows10()
{
    typedef void(WINAPI * VersionFunc)(DWORD*, DWORD*, DWORD*);
    auto query = reinterpret_cast<VersionFunc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetNtVersionNumbers")));
    DWORD major = 0, minor = 0, build = 0;
    if (query != nullptr)
        query(&major, &minor, &build);
    return major == 10 && minor == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int oneWindowCycles = argc > 1 ? atoi(argv[1]) : 3000;
    const int newWindowCycles = argc > 2 ? atoi(argv[2]) : 300;
    const char* path = isWindows10() ? "Direct3D 11" : "DirectDraw";
    const Frame frame(320, 240);
    HWND window = createSoakWindow();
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
