// Frames per second of the DirectDraw renderer into a 1280 x 720 window, with and without a render
// callback, the share of each frame spent converting it into the surface format, and what the fault
// guard around each conversion costs a frame. Run it under
// Wine on a display: tools/wine-run.sh build/wineprefix build/bin/ddraw_render_bench.exe

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <windows.h>

#include <ddraw.h>

#include "BenchWindow.h"
#include "render/ddraw/DDrawRender.h"
#include "render/ddraw/FaultGuard.h"

namespace {

using Clock = std::chrono::steady_clock;

const int kWindowWidth = 1280;
const int kWindowHeight = 720;
const double kSecondsPerCase = 1.5;

struct Size {
    const char* name;
    int width;
    int height;
};

const Size kSizes[] = {{"720x576", 720, 576}, {"1920x1080", 1920, 1080}, {"3840x2160", 3840, 2160}};

int DrawOverlay(HWND, HDC hdc, void*)
{
    const RECT box = {16, 16, 256, 64};
    FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return 0;
}

// A frame with a gradient, so that no plane is a flat fill.
struct Frame {
    explicit Frame(const Size& size)
        : y(size_t(size.width) * size.height), u(size_t(size.width / 2) * (size.height / 2)),
          v(u.size())
    {
        for (size_t i = 0; i < y.size(); ++i) {
            y[i] = uint8_t(16 + (i % size.width) * 219 / size.width);
        }
        for (size_t i = 0; i < u.size(); ++i) {
            u[i] = uint8_t(i * 7);
            v[i] = uint8_t(i * 13);
        }
        info = {};
        info.planes[0] = y.data();
        info.planes[1] = u.data();
        info.planes[2] = v.data();
        info.strides[0] = size.width;
        info.strides[1] = info.strides[2] = size.width / 2;
        info.width = uint32_t(size.width);
        info.height = uint32_t(size.height);
    }

    std::vector<uint8_t> y, u, v;
    VideoFrameInfo info;
};

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Milliseconds of one conversion with the renderer's converter into a locked surface of the
// frame's size, made as the renderer makes its own.
double ConversionMs(HWND window, const Frame& frame)
{
    IDirectDraw7* dd = nullptr;
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr))) {
        return 0;
    }
    dd->SetCooperativeLevel(window, DDSCL_NORMAL);
    CDDrawRender maker;
    IDirectDrawSurface7* surface = nullptr;
    double ms = 0;
    if (maker.CreateOffscreenSurface(dd, &surface, frame.info.width, frame.info.height)) {
        DDSURFACEDESC2 desc = {};
        desc.dwSize = sizeof desc;
        if (SUCCEEDED(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) {
            uint8_t* dst = static_cast<uint8_t*>(desc.lpSurface);
            const uint32_t pitch = uint32_t(desc.lPitch);
            const size_t planeBytes = size_t(pitch) * desc.dwHeight;
            const ColorConvertFunc convert = maker.ColorConverter();
            // The first pass maps the surface's pages; only the following ones are timed.
            convert(&frame.info, dst, dst + planeBytes, dst + planeBytes * 5 / 4, pitch,
                    int(desc.dwWidth), int(desc.dwHeight));
            int runs = 0;
            const Clock::time_point start = Clock::now();
            while (SecondsSince(start) < 0.3) {
                convert(&frame.info, dst, dst + planeBytes, dst + planeBytes * 5 / 4, pitch,
                        int(desc.dwWidth), int(desc.dwHeight));
                ++runs;
            }
            ms = SecondsSince(start) * 1000 / runs;
            surface->Unlock(nullptr);
        }
        surface->Release();
    }
    dd->Release();
    return ms;
}

void NothingToGuard(void*) {}

// Nanoseconds of one guarded call around an empty body: the guard's own share of each frame (its
// exception handler is registered once, by the first call, and removed at unload).
double GuardNs()
{
    RunFaultGuarded(NothingToGuard, nullptr);
    const int calls = 1000000;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        RunFaultGuarded(NothingToGuard, nullptr);
    }
    return SecondsSince(start) * 1e9 / calls;
}

const char* FormatOf(ColorConvertFunc convert)
{
    if (convert == ColorConvertUYVY) {
        return "UYVY";
    }
    if (convert == ColorConvertYUY2) {
        return "YUY2";
    }
    return convert == ColorConvertYV12 ? "YV12" : "none";
}

} // namespace

int main()
{
    HWND window = createBenchWindow(kWindowWidth, kWindowHeight);
    UpdateWindow(window);
    pumpMessages();
    std::printf("%-10s %-9s %-7s %8s %10s %9s %10s %9s\n", "frame", "callback", "surface", "frames",
                "fps", "ms/frame", "convert ms", "share");
    for (const Size& size : kSizes) {
        const Frame frame(size);
        for (bool callback : {false, true}) {
            CDDrawRender renderer;
            if (renderer.AddWindow(window) != 0) {
                std::printf("AddWindow failed\n");
                return 1;
            }
            renderer.SetRenderCallback(callback ? DrawOverlay : nullptr, nullptr);
            // The first frame creates the surfaces for this size.
            renderer.Render(&frame.info, nullptr);
            int frames = 0;
            int failed = 0;
            const Clock::time_point start = Clock::now();
            while (SecondsSince(start) < kSecondsPerCase) {
                if (renderer.Render(&frame.info, nullptr) < 0) {
                    ++failed;
                }
                ++frames;
                pumpMessages();
            }
            const double seconds = SecondsSince(start);
            const double frameMs = seconds * 1000 / frames;
            const double convertMs = ConversionMs(window, frame);
            std::printf("%-10s %-9s %-7s %8d %10.1f %9.2f %10.3f %8.1f%%%s\n", size.name,
                        callback ? "yes" : "no", FormatOf(renderer.ColorConverter()), frames,
                        frames / seconds, frameMs, convertMs, 100 * convertMs / frameMs,
                        failed > 0 ? " (some frames failed)" : "");
            renderer.Close();
        }
    }
    std::printf("fault guard: %.0f ns per frame\n", GuardNs());
    DestroyWindow(window);
    return 0;
}
