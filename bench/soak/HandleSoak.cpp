// A player's use of Norvak.dll, thousands of times: open a handle, draw one frame, close it. First
// on one window, then with a new window for every handle. Prints the process's memory every 100
// cycles and the growth per cycle after the first 100 (the warm-up of the device and the caches).
// Usage: dll_soak_d3d11 [cycles on one window] [cycles with a new window each]   (3000 and 300)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>
#include <psapi.h>

#include "Norvak.h"

namespace {

const int clientWidth = 320;
const int clientHeight = 240;
const int reportEvery = 100;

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

HWND createWindow()
{
    static const char* const className = [] {
        WNDCLASSA windowClass;
        memset(&windowClass, 0, sizeof(windowClass));
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "NorvakSoak";
        RegisterClassA(&windowClass);
        return "NorvakSoak";
    }();
    RECT rect = {0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowA(className, "soak", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rect.right - rect.left,
                         rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

struct Memory {
    double workingSetKb;
    double privateKb;
};

// The working set (under Wine the process's resident memory, the native graphics libraries
// included) and the committed private memory of the address space (the Windows side's heaps).
Memory memoryNow()
{
    PROCESS_MEMORY_COUNTERS counters;
    memset(&counters, 0, sizeof(counters));
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
    }
    return {counters.WorkingSetSize / 1024.0, committed / 1024.0};
}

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

// Bytes per cycle between two readings.
double perCycle(double fromKb, double toKb, int cycles)
{
    return (toKb - fromKb) * 1024.0 / cycles;
}

// Runs count cycles, on window or (NULL) on a new window each, and prints the memory figures.
int soak(const char* title, int count, HWND window, const Frame& frame)
{
    printf("%s, %d cycles (growth in bytes per cycle):\n", title, count);
    printf("  %6s %16s %8s %12s %8s %9s\n", "cycle", "working set KB", "growth", "private KB", "growth", "ms/cycle");
    fflush(stdout);
    int failures = 0;
    Memory warm = memoryNow();
    Memory last = warm;
    auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= count; ++i) {
        HWND own = window != nullptr ? window : createWindow();
        pumpMessages();
        failures += cycle(own, frame) ? 0 : 1;
        if (window == nullptr) {
            DestroyWindow(own);
            pumpMessages();
        }
        if (i % reportEvery != 0)
            continue;
        const Memory now = memoryNow();
        const auto end = std::chrono::steady_clock::now();
        printf("  %6d %16.0f %8.0f %12.0f %8.0f %9.1f\n", i, now.workingSetKb,
               perCycle(last.workingSetKb, now.workingSetKb, reportEvery), now.privateKb,
               perCycle(last.privateKb, now.privateKb, reportEvery),
               std::chrono::duration<double, std::milli>(end - start).count() / reportEvery);
        fflush(stdout);
        if (i == reportEvery)
            warm = now;
        last = now;
        start = end;
    }
    const int measured = (count / reportEvery - 1) * reportEvery;
    if (measured > 0)
        printf("  after cycle %d: %.0f bytes of working set and %.0f private bytes per cycle; %d failed cycles\n",
               reportEvery, perCycle(warm.workingSetKb, last.workingSetKb, measured),
               perCycle(warm.privateKb, last.privateKb, measured), failures);
    fflush(stdout);
    return failures;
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
    HWND window = createWindow();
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
