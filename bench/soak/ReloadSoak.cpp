// A player that loads Norvak.dll for each clip and frees it after, thousands of times in one
// process: first rounds that load, open a handle, draw one frame, close and free, then rounds that
// only load and free. Prints the process's memory and free thread-local storage slots every 500
// rounds, and their growth per round after the first 500.
// Usage: dll_reload_soak_d3d11 [rounds that draw] [rounds that only load]   (5000 and 5000)
#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include "BenchWindow.h"
#include "CycleMemory.h"
#include "FlatFrame.h"
#include "NorvakApi.h"
#include "WindowsVersion.h"

namespace {

const int reportEvery = 500;

bool drawOnceAndFree(HWND window, const FlatFrame& frame)
{
    NorvakApi api;
    bool done = api.load();
    if (done) {
        void* handle = api.open(window);
        done = handle != nullptr && api.render(handle, &frame.info) == 1;
        pumpMessages();
        if (handle != nullptr)
            done &= api.close(handle) == 1;
    }
    if (api.module != nullptr)
        FreeLibrary(api.module);
    return done;
}

bool loadAndFree()
{
    HMODULE module = LoadLibraryA("Norvak.dll");
    if (module == nullptr)
        return false;
    FreeLibrary(module);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int drawingRounds = argc > 1 ? atoi(argv[1]) : 5000;
    const int loadingRounds = argc > 2 ? atoi(argv[2]) : 5000;
    const char* path = reportsWindows10() ? "Direct3D 11" : "DirectDraw";
    const FlatFrame frame(320, 240, 145, 54, 34);
    HWND window = createBenchWindow(320, 240);
    pumpMessages();
    char title[80];
    snprintf(title, sizeof(title), "%s path, load / open / draw / close / free", path);
    int failures = runCycles(title, drawingRounds, reportEvery, [&](int) { return drawOnceAndFree(window, frame); });
    snprintf(title, sizeof(title), "%s path, load / free", path);
    failures += runCycles(title, loadingRounds, reportEvery, [](int) { return loadAndFree(); });
    DestroyWindow(window);
    return failures == 0 ? 0 : 1;
}
