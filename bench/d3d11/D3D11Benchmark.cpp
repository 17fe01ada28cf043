// Draws frames of three sizes into a 1280x720 window and prints, for each size, the renderer's
// frames per second and milliseconds per frame beside those of a bare loop that does only the
// device work a frame cannot do without (upload of the three planes, one draw, one present) on the
// renderer's own objects. Usage: d3d11_bench [frames per round]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <windows.h>

#include "BenchWindow.h"
#include "render/d3d11/D3D11Render.h"

using Microsoft::WRL::ComPtr;

namespace {

const int windowWidth = 1280;
const int windowHeight = 720;
const int rounds = 7;

// The renderer with a second way of drawing a frame: the bare loop. It relies on the state that
// the renderer's own last frame left bound to the context.
class BenchRenderer : public CD3D11Render {
public:
    void drawBare(const VideoFrameInfo* frame)
    {
        for (int i = 0; i < 3; ++i)
            m_pDeviceContext->UpdateSubresource(m_pTexture[i], 0, NULL, frame->planes[i], frame->strides[i], 0);
        m_pDeviceContext->Draw(6, 0);
        DXGI_PRESENT_PARAMETERS present = {0, NULL, NULL, NULL};
        m_pSwapChain->Present1(0, 0, &present);
    }

    // Waits until the device has done everything queued so far.
    void finish()
    {
        D3D11_QUERY_DESC description = {D3D11_QUERY_EVENT, 0};
        ComPtr<ID3D11Query> query;
        if (FAILED(m_pD3D11Device->CreateQuery(&description, query.GetAddressOf())))
            return;
        m_pDeviceContext->End(query.Get());
        BOOL done = FALSE;
        while (m_pDeviceContext->GetData(query.Get(), &done, sizeof(done), 0) == S_FALSE)
            Sleep(0);
    }

    // The objects a frame draws with; equal snapshots mean no frame in between made new ones.
    struct Objects {
        void* swapChain;
        void* target;
        void* quad;
        void* textures[3];
        void* views[3];
        bool operator==(const Objects& other) const
        {
            return swapChain == other.swapChain && target == other.target && quad == other.quad &&
                   std::equal(textures, textures + 3, other.textures) && std::equal(views, views + 3, other.views);
        }
    };
    Objects objects() const
    {
        return {m_pSwapChain.Get(), m_pRenderTargetView, m_pVertexBuffer,
                {m_pTexture[0], m_pTexture[1], m_pTexture[2]},
                {m_pResourceView[0], m_pResourceView[1], m_pResourceView[2]}};
    }
};

// Colour bars in planar 4:2:0.
class BarFrame {
public:
    BarFrame(unsigned int width, unsigned int height)
    {
        static const unsigned char bars[8][3] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                                                 {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};
        const unsigned int widths[3] = {width, width / 2, width / 2};
        const unsigned int heights[3] = {height, height / 2, height / 2};
        for (int plane = 0; plane < 3; ++plane) {
            m_planes[plane].resize(static_cast<size_t>(widths[plane]) * heights[plane]);
            for (unsigned int y = 0; y < heights[plane]; ++y) {
                for (unsigned int x = 0; x < widths[plane]; ++x)
                    m_planes[plane][y * widths[plane] + x] = bars[x * 8 / widths[plane]][plane];
            }
            m_info.planes[plane] = m_planes[plane].data();
            m_info.strides[plane] = static_cast<int>(widths[plane]);
        }
        m_info.width = width;
        m_info.height = height;
    }
    const VideoFrameInfo* info() const { return &m_info; }

private:
    std::vector<unsigned char> m_planes[3];
    VideoFrameInfo m_info = {};
};

double nowMs()
{
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return counter.QuadPart * 1000.0 / frequency.QuadPart;
}

// Milliseconds per frame of one round.
template <typename Draw>
double timeRound(BenchRenderer& renderer, int frames, Draw draw)
{
    pumpMessages();
    renderer.finish();
    double start = nowMs();
    for (int i = 0; i < frames; ++i)
        draw();
    renderer.finish();
    return (nowMs() - start) / frames;
}

HWND createWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "NorvakBenchWindow";
    RegisterClassA(&windowClass);
    HWND hwnd = CreateWindowExA(0, windowClass.lpszClassName, "norvak bench", WS_POPUP | WS_VISIBLE, 0, 0,
                                windowWidth, windowHeight, NULL, NULL, windowClass.hInstance, NULL);
    pumpMessages();
    return hwnd;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    HWND hwnd = createWindow();
    BenchRenderer renderer;
    if (hwnd == NULL || renderer.AddWindow(hwnd) != 0) {
        fprintf(stderr, "no Direct3D 11 renderer on a %dx%d window\n", windowWidth, windowHeight);
        return 1;
    }
    printf("window %dx%d, %d frames per round, best of %d rounds\n", windowWidth, windowHeight, frames, rounds);
    printf("%-10s %12s %12s %12s %12s %9s %s\n", "frame", "render fps", "render ms", "bare fps", "bare ms",
           "overhead", "steady state");
    const unsigned int sizes[][2] = {{720, 576}, {1920, 1080}, {3840, 2160}};
    bool allFailed = false;
    for (const auto& size : sizes) {
        BarFrame frame(size[0], size[1]);
        // The first frame of a size makes its textures and quad; from then on nothing is created.
        if (renderer.Render(frame.info(), NULL) != 1) {
            fprintf(stderr, "the first %ux%u frame failed\n", size[0], size[1]);
            allFailed = true;
            continue;
        }
        const BenchRenderer::Objects before = renderer.objects();
        int failures = 0;
        double renderMs = 1e30;
        double bareMs = 1e30;
        // Rounds of the two loops alternate, so that a busy moment of the machine hits both alike.
        for (int round = 0; round < rounds; ++round) {
            renderMs = std::min(renderMs, timeRound(renderer, frames, [&] {
                if (renderer.Render(frame.info(), NULL) != 1)
                    ++failures;
            }));
            bareMs = std::min(bareMs, timeRound(renderer, frames, [&] { renderer.drawBare(frame.info()); }));
        }
        const bool steady = renderer.objects() == before && failures == 0;
        char name[16];
        snprintf(name, sizeof(name), "%ux%u", size[0], size[1]);
        printf("%-10s %12.1f %12.3f %12.1f %12.3f %8.1f%% %s\n", name, 1000.0 / renderMs, renderMs, 1000.0 / bareMs,
               bareMs, (renderMs / bareMs - 1.0) * 100.0, steady ? "no objects created" : "OBJECTS CHANGED");
    }
    renderer.Close();
    DestroyWindow(hwnd);
    return allFailed ? 1 : 0;
}
