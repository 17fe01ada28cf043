// Frames per second at 1920x1080 through Norvak.dll's exports and, in the same run and on the same
// window, through the renderer object itself: what the handle adds to a frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <windows.h>

#include "Norvak.h"
#include "render/ISFVideoRender.h"
#include "render/d3d11/D3D11Render.h"
#include "render/ddraw/DDrawRender.h"

namespace {

struct Frame {
    std::vector<unsigned char> planes[3];
    VideoFrameInfo info;

    Frame(int width, int height, unsigned char y)
    {
        memset(&info, 0, sizeof(info));
        const int sizes[3] = {width * height, width * height / 4, width * height / 4};
        const unsigned char values[3] = {y, 90, 240};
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
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof(windowClass));
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "NorvakDllBench";
    RegisterClassA(&windowClass);
    RECT rect = {0, 0, 1280, 720};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowA("NorvakDllBench", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rect.right - rect.left,
                         rect.bottom - rect.top, nullptr, nullptr, windowClass.hInstance, nullptr);
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

// Milliseconds per frame over count frames, alternating two frames so every frame uploads.
template <typename Draw>
double millisecondsPerFrame(int count, Frame* frames[2], Draw draw)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        draw(&frames[i & 1]->info);
        pumpMessages();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / count;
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
    const int count = argc > 1 ? atoi(argv[1]) : 300;
    const int rounds = 8;
    HWND window = createWindow();
    pumpMessages();
    Frame first(1920, 1080, 81), second(1920, 1080, 145);
    Frame* frames[2] = {&first, &second};

    const bool d3d11 = isWindows10();
    std::unique_ptr<ISFVideoRender> direct(d3d11 ? static_cast<ISFVideoRender*>(new CD3D11Render())
                                                 : static_cast<ISFVideoRender*>(new CDDrawRender()));
    direct->Init();
    // Two swap chains on one window do not draw at the same speed under Wine; the one bound first
    // is the slower, so it is the renderer object's, which keeps the comparison honest.
    const bool directBound = direct->AddWindow(window) == 0;
    void* handle = IWinDrawOpen(window);
    if (handle == nullptr || !directBound) {
        fprintf(stderr, "cannot bind a renderer to the window\n");
        return 1;
    }
    double exports = 1e9, object = 1e9;
    int failures = 0;
    auto throughExports = [&](const VideoFrameInfo* frame) { failures += IWinDrawRender(handle, frame) != 1; };
    auto throughObject = [&](const VideoFrameInfo* frame) { failures += direct->Render(frame, nullptr) < 0; };
    // Best of the rounds, which take turns at going first: the machine's load moves single rounds
    // by several percent.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            exports = std::min(exports, millisecondsPerFrame(count, frames, throughExports));
            object = std::min(object, millisecondsPerFrame(count, frames, throughObject));
        } else {
            object = std::min(object, millisecondsPerFrame(count, frames, throughObject));
            exports = std::min(exports, millisecondsPerFrame(count, frames, throughExports));
        }
    }
    direct->Close();
    IWinDrawClose(handle);
    printf("%s path, 1920x1080 frames into a 1280x720 window, best of %d rounds of %d frames:\n",
           d3d11 ? "Direct3D 11" : "DirectDraw", rounds, count);
    printf("  through the exports: %7.1f frames per second, %6.3f ms per frame\n", 1000.0 / exports, exports);
    printf("  renderer object:     %7.1f frames per second, %6.3f ms per frame\n", 1000.0 / object, object);
    printf("  handle overhead:     %+6.1f%%   (%d failed calls)\n", 100.0 * (exports - object) / object, failures);
    return failures == 0 ? 0 : 1;
}
