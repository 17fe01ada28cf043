/*
 * Follows a frame through the Direct3D 11 renderer: which frames are refused, when the quad and
 * the textures are made anew, and what reaches the window. The fixture opens one renderer per
 * test. To look inside it, the helpers read what the last frame left bound on the shared context,
 * so they have to be called after a Render and before anything else draws. The last test leaves
 * the fixture aside and runs two renderers on two threads.
 */
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PictureCheck.h"
#include "RendererFixture.h"
#include "direr/direr3/PrintLog.h"
#include "render/d3d11/D3D11Render.h"

using namespace PictureCheck;
using TestSupport::TestWindow;
using Microsoft::WRL::ComPtr;

namespace {

class FramePath : public RendererFixture {
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        ASSERT_EQ(m_renderer.AddWindow(m_window.handle()), 0);
    }

    // The vertex buffer that the last frame drew with.
    static ComPtr<ID3D11Buffer> boundQuad()
    {
        // The context adds a reference to the buffer it hands out, which the ComPtr takes over.
        // Null means that nothing is bound to slot 0.
        ComPtr<ID3D11Buffer> buffer;
        UINT stride = 0;
        UINT offset = 0;
        sharedContext()->IAGetVertexBuffers(0, 1, buffer.GetAddressOf(), &stride, &offset);
        return buffer;
    }

    static ComPtr<ID3D11ShaderResourceView> boundLumaView()
    {
        ComPtr<ID3D11ShaderResourceView> view;
        sharedContext()->PSGetShaderResources(0, 1, view.GetAddressOf());
        return view;
    }

    // The 48 floats of a vertex buffer, read back through a staging copy.
    static std::vector<float> quadContents(ID3D11Buffer* buffer)
    {
        ComPtr<ID3D11Device> device;
        // The copy is made on the device that owns the buffer, since resources of two devices
        // cannot be copied into each other.
        buffer->GetDevice(device.GetAddressOf());
        D3D11_BUFFER_DESC description = {};
        buffer->GetDesc(&description);
        // A staging buffer may have no bind flags. The size stays as it was, as CopyResource needs
        // both buffers to be equally large.
        description.Usage = D3D11_USAGE_STAGING;
        description.BindFlags = 0;
        description.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ComPtr<ID3D11Buffer> staging;
        if (FAILED(device->CreateBuffer(&description, NULL, staging.GetAddressOf())))
            return {};
        ComPtr<ID3D11DeviceContext> context = sharedContext();
        context->CopyResource(staging.Get(), buffer);
        D3D11_MAPPED_SUBRESOURCE mapped = {};
        // Mapping for reading waits until the copy is done. A failure gives an empty vector, which
        // cannot equal the expected 48 floats, so the test still fails.
        if (FAILED(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
            return {};
        const float* first = static_cast<const float*>(mapped.pData);
        // Eight vertices of six floats are 192 bytes, and 192 / 4 gives the 48 floats.
        std::vector<float> contents(first, first + description.ByteWidth / sizeof(float));
        context->Unmap(staging.Get(), 0);
        return contents;
    }

    // Eight vertices {x, y, 0, 1, u, v} in the renderer's corner order.
    static std::vector<float> expectedQuad(float left, float top, float right, float bottom)
    {
        // Read by column, the corners are top left, top right, bottom left, bottom right, then
        // bottom left, top right, bottom right, top left.
        const bool isRight[8] = {false, true, false, true, false, true, true, false};
        const bool isBottom[8] = {false, false, true, true, true, false, true, false};
        std::vector<float> vertices;
        for (int i = 0; i < 8; ++i) {
            // Positions have y pointing up, so the bottom is -1, while the texture coordinate
            // grows downwards. The position always spans the whole target, and only the texture
            // coordinates depend on the rectangle.
            for (float value : {isRight[i] ? 1.0f : -1.0f, isBottom[i] ? -1.0f : 1.0f, 0.0f, 1.0f,
                                isRight[i] ? right : left, isBottom[i] ? bottom : top})
                vertices.push_back(value);
        }
        return vertices;
    }

    // Declared before the renderer and so destroyed after it: the renderer closes while its window
    // still exists.
    TestWindow m_window{320, 240};
    CD3D11Render m_renderer;
};

TEST_F(FramePath, NullFrameReturnsZeroAfterTheEntryLine)
{
    restartLog();
    EXPECT_EQ(m_renderer.Render(NULL, NULL), 0);
    // The first and the last thread mark are at the same place, so there is no second log line
    // after the entry line.
    EXPECT_EQ(debugText().find("tid:"), debugText().rfind("tid:")) << debugText();
    EXPECT_TRUE(logged(126, "Enter Norvak.D3D11 Render")) << debugText();
}

// One frame of the sequence: the rectangle to draw, and whether the quad must be a new buffer
// compared with the frame before.
struct QuadStep {
    const RECT* rect;
    bool builds;
};

TEST_F(FramePath, QuadIsBuiltOnlyWhenItsRectangleChanges)
{
    const RECT a = {0, 0, 80, 60};
    // The same values at another address: the renderer has to compare the rectangles themselves,
    // not the pointers.
    const RECT sameAsA = {0, 0, 80, 60};
    const RECT b = {80, 0, 160, 60};
    // The first frame rebuilds the full-frame quad although AddWindow made one.
    const QuadStep steps[] = {
        {NULL, true}, {NULL, false}, {&a, true},  {&sameAsA, false},
        {NULL, true}, {&a, true},    {&b, true},  {&a, true},
    };
    TestFrame frame(160, 120, quadrants(red, green, blue, yellow));
    // Holding every buffer seen keeps a new buffer from reusing a freed one's address.
    std::vector<ComPtr<ID3D11Buffer>> seen;
    // Going back to an earlier rectangle builds again, as in the last step, where a follows b.
    // Only the quad of the previous frame is reused.
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        ASSERT_EQ(m_renderer.Render(frame.info(), steps[i].rect), 1) << "step " << i;
        ComPtr<ID3D11Buffer> quad = boundQuad();
        ASSERT_TRUE(quad) << "step " << i;
        bool built = seen.empty() || quad.Get() != seen.back().Get();
        EXPECT_EQ(built, steps[i].builds) << "step " << i;
        seen.push_back(quad);
    }
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(red), redrawOf(m_renderer, frame, &a)), "");
}

// A rectangle is in frame pixels: the same one on a frame of another size is another part of it.
TEST_F(FramePath, SameRectangleOnAFrameOfAnotherSizeShowsThatFramesPixels)
{
    // Half of each side on the 160x120 frame, but a quarter of each side on the 320x240 one.
    const RECT topLeft = {0, 0, 80, 60};
    TestFrame small(160, 120, flat(green));
    ASSERT_EQ(m_renderer.Render(small.info(), &topLeft), 1);
    // Red just where the rectangle lies on this frame, up to 80 / 320 = 0.25. A quad kept from the
    // small frame would reach to 0.5 and show blue as well.
    TestFrame large(320, 240, [](double fx, double fy) { return fx < 0.25 && fy < 0.25 ? red : blue; });
    ASSERT_EQ(m_renderer.Render(large.info(), &topLeft), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(red), redrawOf(m_renderer, large, &topLeft)), "");
}

struct QuadContentCase {
    const char* name;
    const RECT* rect;
    std::vector<float> expected;
};

TEST_F(FramePath, QuadHoldsTheRectangleAsFractionsOfTheFrame)
{
    const RECT quarter = {0, 0, 80, 60};
    // Left is greater than right, so the texture coordinate runs from 1 to 0 and the picture is
    // flipped sideways.
    const RECT mirrored = {160, 0, 0, 120};
    // Not clipped to the frame: -40 / 160 = -0.25, 30 / 120 = 0.25, 200 / 160 = 1.25 and 90 / 120
    // = 0.75.
    const RECT beyond = {-40, 30, 200, 90};
    const QuadContentCase cases[] = {
        {"whole frame", NULL, expectedQuad(0.0f, 0.0f, 1.0f, 1.0f)},
        {"quarter", &quarter, expectedQuad(0.0f, 0.0f, 0.5f, 0.5f)},
        {"mirrored", &mirrored, expectedQuad(1.0f, 0.0f, 0.0f, 1.0f)},
        {"beyond the frame", &beyond, expectedQuad(-0.25f, 0.25f, 1.25f, 0.75f)},
    };
    TestFrame frame(160, 120, flat(white));
    for (const QuadContentCase& c : cases) {
        ASSERT_EQ(m_renderer.Render(frame.info(), c.rect), 1) << c.name;
        ComPtr<ID3D11Buffer> quad = boundQuad();
        ASSERT_TRUE(quad) << c.name;
        // Compared without a tolerance, which works because all the fractions chosen here are
        // exact in binary.
        EXPECT_EQ(quadContents(quad.Get()), c.expected) << c.name;
    }
}

TEST_F(FramePath, TexturesAreRemadeOnlyWhenTheFrameSizeChanges)
{
    TestFrame small(64, 48, flat(white));
    TestFrame smallAgain(64, 48, flat(blue));
    TestFrame wider(96, 48, flat(green));
    ASSERT_EQ(m_renderer.Render(small.info(), NULL), 1);
    // Held until the end of the test, so a new view cannot turn up at the same address and pass
    // for the old one.
    ComPtr<ID3D11ShaderResourceView> first = boundLumaView();
    ASSERT_EQ(m_renderer.Render(smallAgain.info(), NULL), 1);
    EXPECT_EQ(boundLumaView().Get(), first.Get());
    // The view is the same but the content must be new, so this shows that the kept textures were
    // really filled again.
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(blue), redrawOf(m_renderer, smallAgain)), "");
    // Only the width differs, 96 instead of 64, which must be enough to make the textures anew.
    ASSERT_EQ(m_renderer.Render(wider.info(), NULL), 1);
    EXPECT_NE(boundLumaView().Get(), first.Get());
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(green), redrawOf(m_renderer, wider)), "");
}

// Such a frame has no chroma sample of its own to draw with.
TEST_F(FramePath, FrameBelowTwoPixelsOnASideIsRefusedBeforeAnyTextureIsMade)
{
    const unsigned int sizes[][2] = {{1, 48}, {64, 1}, {1, 1}, {0, 0}};
    for (const auto& size : sizes) {
        restartLog();
        // Padded chroma rows, so that the frame's planes are readable and only its size is wrong.
        TestFrame thin(size[0], size[1], flat(white), {8, 8, 8});
        // The refusal names the size, as in 1x48, so each case can be told from the others in the
        // log.
        const std::string name = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        EXPECT_EQ(m_renderer.Render(thin.info(), NULL), -1) << name;
        EXPECT_TRUE(logged(130, "Frame refused: " + name + " is below 2 pixels on a side.")) << debugText();
        EXPECT_EQ(occurrences("CreateTexture2D"), 0) << debugText();
    }
    // The next frame of a usable size is drawn.
    TestFrame usable(64, 48, flat(yellow));
    ASSERT_EQ(m_renderer.Render(usable.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(yellow), redrawOf(m_renderer, usable)), "");
}

TEST_F(FramePath, FramesUpToTheDevicesTextureLimitAreDrawn)
{
    // 16384 is the largest side of a 2D texture at feature level 11_0.
    expectFramesUpToTheTextureLimit(m_renderer, 16384);
}

// One way to spoil a good frame. The plane is 0 for Y, 1 for U and 2 for V, and the stride is not
// used when the plane is missing. The line and message are what the log must show.
struct RefusedFrameCase {
    const char* name;
    int plane;
    bool missing;
    int stride;
    int line;
    const char* message;
};

// A log level and the number of lines a refused frame leaves there: the entry line and the error
// at debug level, the error alone at error level.
struct LevelCase {
    int level;
    int lines; // the entry line is a debug line
};

// A frame whose upload would read outside its planes is refused before anything of it is read, with
// one error line (shown from the error level on), and the next frame is drawn as usual.
TEST_F(FramePath, FrameWithAMissingPlaneOrShortRowsIsRefusedWithItsLine)
{
    const LevelCase levels[] = {{Ormix::Direr::logLevelDebug, 2}, {Ormix::Direr::logLevelError, 1}};
    // A frame 64 pixels wide has rows of 64 luma bytes and 32 bytes for each chroma plane. A
    // stride of 63 is one byte short, and a negative one is refused even though its size would do.
    const RefusedFrameCase cases[] = {
        {"Y stride below the width", 0, false, 63, 129,
         "Frame refused: the Y plane's stride 63 is not positive or below its row width 64."},
        {"V stride 0", 2, false, 0, 129,
         "Frame refused: the V plane's stride 0 is not positive or below its row width 32."},
        {"bottom-up U plane", 1, false, -32, 129,
         "Frame refused: the U plane's stride -32 is not positive or below its row width 32."},
        {"no U plane", 1, true, 0, 128, "Frame refused: the U plane is NULL."},
    };
    TestFrame frame(64, 48, flat(white));
    for (const LevelCase& level : levels) {
        Ormix::Direr::setLogLevel(level.level);
        for (const RefusedFrameCase& c : cases) {
            // Changes a copy of the description, so the next case starts from the good values
            // again and has a single fault.
            VideoFrameInfo bad = *frame.info();
            if (c.missing)
                bad.planes[c.plane] = NULL;
            else
                bad.strides[c.plane] = c.stride;
            restartLog();
            EXPECT_EQ(m_renderer.Render(&bad, NULL), -1) << c.name;
            EXPECT_TRUE(logged(c.line, c.message)) << c.name << " at level " << level.level << "\n" << debugText();
            // An exact count, so a second error for the same frame would show up.
            EXPECT_EQ(loggedLines(), level.lines)
                << c.name << " at level " << level.level << "\n" << debugText();
        }
    }
    TestFrame good(64, 48, flat(blue));
    ASSERT_EQ(m_renderer.Render(good.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(blue), redrawOf(m_renderer, good)), "");
}

TEST_F(FramePath, DestroyedWindowMakesRenderFail)
{
    TestFrame frame(64, 48, flat(white));
    ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1);
    // The window goes away under a renderer that has already drawn to it, so the next frame finds
    // its target gone.
    m_window.destroy();
    restartLog();
    // Drawn twice, since the first failure must not lead the renderer to take the second frame for
    // a good one.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(m_renderer.Render(frame.info(), NULL), -1);
    // DXGI_ERROR_INVALID_CALL, what DXGI on Windows gives for a window that is gone.
    EXPECT_TRUE(logged(301, "CreateSwapChainForHwnd. hr:887a0001")) << debugText();
    EXPECT_TRUE(logged(138, "SwapchainInit Failed in Windows size Changed.")) << debugText();
}

// What one thread draws and what its window should show at the end. The atomic counter makes the
// struct impossible to copy, so the array is filled in place, member by member.
struct ThreadDrawing {
    TestWindow* window;
    Pattern content;
    RECT rect;
    Pattern shown;
    std::atomic<int> failures{0};
};

TEST(Threads, TwoRenderersDrawAtTheSameTime)
{
    const int framesPerThread = 300;
    TestWindow leftWindow(320, 240);
    TestWindow rightWindow(320, 240, 400, 0);
    ThreadDrawing drawings[2];
    drawings[0].window = &leftWindow;
    drawings[0].content = quadrants(red, green, blue, yellow);
    drawings[0].rect = {0, 0, 80, 60};
    drawings[0].shown = flat(red);
    drawings[1].window = &rightWindow;
    drawings[1].content = halves(white, blue);
    // Mirrored, so the white and blue halves change sides and blue is expected on the left. The
    // two threads thus differ in content and in rectangle, and a mix-up between the renderers
    // would be visible.
    drawings[1].rect = {160, 0, 0, 120};
    drawings[1].shown = halves(blue, white);

    CD3D11Render renderers[2];
    // Both windows are opened here, before any thread runs, so only the drawing itself happens at
    // the same time.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(renderers[i].AddWindow(drawings[i].window->handle()), 0);
    std::vector<std::unique_ptr<TestFrame>> frames;
    for (int i = 0; i < 2; ++i)
        frames.emplace_back(new TestFrame(160, 120, drawings[i].content));
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference and lives on past the joins below.
        threads.emplace_back([&, i] {
            const TestFrame& frame = *frames[i];
            for (int n = 0; n < framesPerThread; ++n) {
                // Counted instead of asserted, so a thread always draws all its 300 frames and the
                // main thread does the reporting.
                if (renderers[i].Render(frame.info(), &drawings[i].rect) != 1)
                    ++drawings[i].failures;
            }
        });
    }
    // Joined before the pictures are checked, because that check draws again with the same
    // renderers, now from this thread. No ASSERT may come between start and join: leaving with a
    // thread still joinable would end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(drawings[i].failures, 0) << "renderer " << i;
        EXPECT_EQ(waitForPicture(drawings[i].window->handle(), drawings[i].shown,
                                 redrawOf(renderers[i], *frames[i], &drawings[i].rect)),
                  "")
            << "renderer " << i;
    }
}

} // namespace
