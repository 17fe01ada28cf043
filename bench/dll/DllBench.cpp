// Frames per second at 1920x1080 through Norvak.dll's exports and, in the same run and on the same
// window, through the renderer object itself: what the handle adds to a frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <windows.h>

#include "BenchWindow.h"
#include "FlatFrame.h"
#include "Norvak.h"
#include "WindowsVersion.h"
#include "render/ISFVideoRender.h"
#include "render/d3d11/D3D11Render.h"
#include "render/ddraw/DDrawRender.h"

namespace {

// Milliseconds per frame over count frames, alternating two frames so every frame uploads.
template <typename Draw>
double millisecondsPerFrame(int count, FlatFrame* frames[2], Draw draw)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        draw(&frames[i & 1]->info);
        pumpMessages();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / count;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? atoi(argv[1]) : 300;
    const int rounds = 8;
    HWND window = createBenchWindow(1280, 720);
    pumpMessages();
    FlatFrame first(1920, 1080, 81, 90, 240), second(1920, 1080, 145, 90, 240);
    FlatFrame* frames[2] = {&first, &second};

    const bool d3d11 = reportsWindows10();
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
