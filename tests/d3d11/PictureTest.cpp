/*
 * Drives one renderer bound to one window through stretching, source rectangles, a drawing
 * callback, resizing and minimising. Each test calls Render, checks its result, then polls the
 * screen for the expected pattern while the same frame is drawn again as needed. Because those
 * redraws are real Render calls, anything that must hold after a single call is checked before the
 * wait.
 */
#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "PictureCheck.h"
#include "RendererFixture.h"
#include "render/d3d11/D3D11Render.h"

using namespace PictureCheck;
using TestSupport::TestWindow;

namespace {

const int windowWidth = 320;
const int windowHeight = 240;

class Picture : public RendererFixture {
protected:
    void SetUp() override
    {
        // The base class raises the log level first, so the lines logged by AddWindow are captured
        // too. If the assertion below fails, the test body does not run.
        RendererFixture::SetUp();
        ASSERT_EQ(m_renderer.AddWindow(m_window.handle()), 0);
    }

    // Declared before the renderer and therefore destroyed after it, so the window still exists
    // while the renderer shuts down.
    TestWindow m_window{windowWidth, windowHeight};
    InspectedRenderer m_renderer;
};

// The pattern is both painted into the frame and expected on the screen.
struct FieldCase {
    const char* name;
    unsigned int width;
    unsigned int height;
    Pattern pattern;
    PlanePadding padding;
};

// The padded cases give the planes different strides. With only V padded, a 64 x 48 frame has
// strides 64, 32 and 72, so reading V with U's stride would shift its rows and pull padding bytes
// into the picture.
TEST_F(Picture, FieldsAreStretchedOverTheClientArea)
{
    // Each picture differs from the one before it, so that the screen cannot still show a right one.
    const FieldCase cases[] = {
        {"white, larger than the window", 1280, 720, flat(white), {0, 0, 0}},
        {"bars, larger than the window", 1920, 1080, colourBars(), {0, 0, 0}},
        {"black, smaller than the window", 64, 48, flat(black), {0, 0, 0}},
        {"bars, smaller than the window", 96, 64, colourBars(), {0, 0, 0}},
        {"quadrants, odd size", 161, 121, quadrants(red, green, blue, yellow), {0, 0, 0}},
        {"bars, strides beyond the width", 200, 100, colourBars(), {37, 37, 37}},
        {"halves, odd size with padding", 75, 33, halves(yellow, blue), {5, 5, 5}},
        {"bars, only V padded", 64, 48, colourBars(), {0, 0, 40}},
    };
    for (const FieldCase& c : cases) {
        // Lives until the end of the loop body, since the redraws read its planes during the wait.
        TestFrame frame(c.width, c.height, c.pattern, c.padding);
        ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1) << c.name;
        EXPECT_EQ(waitForPicture(m_window.handle(), c.pattern, redrawOf(m_renderer, frame)), "") << c.name;
    }
}

// `shown` describes the window, not the frame: for the top-left quarter it is plain red, although
// the frame holds four colours.
struct RectCase {
    const char* name;
    RECT rect;
    Pattern shown;
};

// A rectangle with left beyond right, or top beyond bottom, mirrors the picture. In the case past
// the right edge, 320 frame pixels span the window, so the frame's middle at 80 lands at 80 / 320
// = 0.25, and the window's right half repeats the last column.
TEST_F(Picture, SourceRectangleChoosesThePartShown)
{
    const unsigned int width = 160;
    const unsigned int height = 120;
    const Pattern frameContent = quadrants(red, green, blue, yellow);
    const RectCase cases[] = {
        {"whole frame", {0, 0, 160, 120}, frameContent},
        {"top-left quarter", {0, 0, 80, 60}, flat(red)},
        {"bottom-right quarter", {80, 60, 160, 120}, flat(yellow)},
        {"mirrored left to right", {160, 0, 0, 120}, quadrants(green, red, yellow, blue)},
        {"mirrored top to bottom", {0, 120, 160, 0}, quadrants(blue, yellow, red, green)},
        // Past the frame's edge its border pixels are repeated.
        {"reaching past the right edge", {0, 0, 320, 120},
         [](double fx, double fy) { return fx < 0.25 ? (fy < 0.5 ? red : blue) : (fy < 0.5 ? green : yellow); }},
        // An empty rectangle stretches the column at its edge over the window.
        {"empty", {40, 0, 40, 120}, quadrants(red, red, blue, blue)},
    };
    TestFrame frame(width, height, frameContent);
    for (const RectCase& c : cases) {
        ASSERT_EQ(m_renderer.Render(frame.info(), &c.rect), 1) << c.name;
        // The redraw keeps a pointer to the case's rectangle, so `cases` has to outlive the wait.
        EXPECT_EQ(waitForPicture(m_window.handle(), c.shown, redrawOf(m_renderer, frame, &c.rect)), "") << c.name;
    }
    // No rectangle after a rectangle shows the whole frame again.
    ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), frameContent, redrawOf(m_renderer, frame)), "");
}

// The counters are atomic, so they hold whichever thread runs the callback. argumentsRight only
// ever goes from true to false: one wrong call is remembered through later right ones.
struct CallbackRecord {
    std::atomic<int> calls{0};
    std::atomic<bool> argumentsRight{true};
    HWND expectedWindow = NULL;
};

// Reports wrong arguments through the record, which the test reads afterwards. Returns 1 once the
// marker is drawn and 0 when it is not.
int drawMarker(HWND hWnd, HDC hdc, void* user)
{
    CallbackRecord* record = static_cast<CallbackRecord*>(user);
    ++record->calls;
    if (hWnd != record->expectedWindow || hdc == NULL) {
        record->argumentsRight = false;
        return 0;
    }
    RECT marker = {20, 20, 100, 80};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(hdc, &marker, brush);
    // The brush belongs to this function and would leak a GDI object per frame if it were kept.
    DeleteObject(brush);
    return 1;
}

TEST_F(Picture, CallbackDrawsOnEveryPresentedFrame)
{
    CallbackRecord record;
    record.expectedWindow = m_window.handle();
    EXPECT_EQ(m_renderer.SetRenderCallback(drawMarker, &record), 0);
    TestFrame frame(64, 48, flat(green));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1);
    // Has to come before the waits, whose redraws call Render and so raise the count.
    EXPECT_EQ(record.calls, 3);
    // Five pixels inside the marker on each side. The second area lies clear of the marker and
    // shows that the frame is still there around it.
    EXPECT_EQ(waitForArea(m_window.handle(), {25, 25, 95, 75}, {255, 0, 255}, redrawOf(m_renderer, frame)), "");
    EXPECT_EQ(waitForArea(m_window.handle(), {150, 120, 300, 220}, expectedRgb(green), redrawOf(m_renderer, frame)),
              "");
    EXPECT_TRUE(record.argumentsRight);

    // A NULL frame draws nothing and calls nothing.
    const int calls = record.calls;
    EXPECT_EQ(m_renderer.Render(NULL, NULL), 0);
    EXPECT_EQ(record.calls, calls);

    // The user pointer stays set, so the NULL function alone must stop the calls.
    m_renderer.SetRenderCallback(NULL, &record);
    ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1);
    EXPECT_EQ(record.calls, calls);
    // Grid points such as (30, 30) fall inside the old marker, so a marker left on the screen
    // would fail here.
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(green), redrawOf(m_renderer, frame)), "");
}

::testing::AssertionResult hasBackBufferOf(const InspectedRenderer& renderer, LONG width, LONG height)
{
    // The failure carries the size found, which a plain bool would not show in the test output.
    const SIZE size = renderer.backBufferSize();
    if (size.cx == width && size.cy == height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "back buffer " << size.cx << " x " << size.cy;
}

struct ResizeCase {
    const char* name;
    int width;
    int height;
};

// A stretched old back buffer would fill the resized window too, so the back buffer's own size tells
// whether the swap chain was made again. Each size differs from the one before it in the named
// dimensions alone.
TEST_F(Picture, ResizedWindowGetsANewSwapChainThatFillsIt)
{
    TestFrame frame(128, 96, colourBars());
    ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1);
    // Confirms the starting size, so that the first case below is a real change.
    EXPECT_TRUE(hasBackBufferOf(m_renderer, windowWidth, windowHeight));
    ASSERT_EQ(waitForPicture(m_window.handle(), colourBars(), redrawOf(m_renderer, frame)), "");

    const ResizeCase cases[] = {
        {"both larger", 480, 360},
        {"width alone", 400, 360},
        {"height alone", 400, 300},
        {"both smaller", 200, 150},
    };
    for (const ResizeCase& c : cases) {
        m_window.resizeClient(c.width, c.height);
        ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1) << c.name;
        // Checked after exactly one Render: a swap chain made only during the later redraws would
        // pass unnoticed if the wait came first.
        EXPECT_TRUE(hasBackBufferOf(m_renderer, c.width, c.height)) << c.name;
        EXPECT_EQ(waitForPicture(m_window.handle(), colourBars(), redrawOf(m_renderer, frame)), "") << c.name;
        // The bottom-right corner shows the last bar (black) drawn, not the window's grey background.
        const RECT corner = {c.width - 15, c.height - 15, c.width - 5, c.height - 5};
        // In the 480 x 360 window the last grid point is (465, 345), so the outermost pixels are
        // looked at here and not by waitForPicture.
        EXPECT_EQ(waitForArea(m_window.handle(), corner, expectedRgb(black), redrawOf(m_renderer, frame)), "")
            << c.name;
    }
}

TEST_F(Picture, MinimisedWindowDrawsAgainOnceRestored)
{
    TestFrame frame(64, 48, flat(yellow));
    ASSERT_EQ(m_renderer.Render(frame.info(), NULL), 1);
    ShowWindow(m_window.handle(), SW_MINIMIZE);
    // Lets the window handle its minimise messages before the next frame is drawn.
    TestSupport::pumpMessages();
    // With a 0 x 0 client area the rebuild may succeed (nothing visible is drawn) or fail (-1).
    for (int i = 0; i < 3; ++i) {
        int result = m_renderer.Render(frame.info(), NULL);
        EXPECT_TRUE(result == 1 || result == -1) << result;
    }
    ShowWindow(m_window.handle(), SW_RESTORE);
    TestSupport::pumpMessages();
    // A new colour, since yellow from before the minimising could still be on the screen.
    TestFrame restored(64, 48, flat(blue));
    // Has to succeed even if the frames drawn while minimised returned -1: a failed rebuild must
    // not be final.
    ASSERT_EQ(m_renderer.Render(restored.info(), NULL), 1);
    EXPECT_EQ(waitForPicture(m_window.handle(), flat(blue), redrawOf(m_renderer, restored)), "");
}

} // namespace
