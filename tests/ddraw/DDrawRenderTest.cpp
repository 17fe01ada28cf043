#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GuardedBuffer.h"
#include "OutputCapture.h"
#include "ReadTrapPage.h"
#include "RefusingDirectDraw.h"
#include "TestWindow.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"
#include "render/ddraw/DDrawRender.h"

using TestSupport::Rgb;
using TestSupport::ScreenImage;
using TestSupport::TestWindow;
using TestSupport::YuvFrame;

namespace {

const int kClientWidth = 320;
const int kClientHeight = 240;
// The display converts the YUV surface to RGB, not this library. Wine's conversion is full-range
// BT.601, up to about 20 levels away from the limited-range reference at the extremes; a packing or
// layout fault moves colours much further.
const int kTolerance = 24;

struct Yuv {
    int y;
    int u;
    int v;
};

const Yuv kWhite = {235, 128, 128};
const Yuv kRed = {81, 90, 240};
const Yuv kGreen = {145, 54, 34};
const Yuv kBlue = {41, 240, 110};
const Rgb kOverlay = {255, 0, 255};

// A part of the client area in fractions of its size.
struct Region {
    double x0;
    double y0;
    double x1;
    double y1;
};

const Region kWhole = {0, 0, 1, 1};

VideoFrameInfo InfoOf(const YuvFrame& frame)
{
    VideoFrameInfo info = {};
    for (int i = 0; i < 3; ++i) {
        info.planes[i] = const_cast<uint8_t*>(frame.plane(i));
        info.strides[i] = frame.stride(i);
    }
    info.width = static_cast<uint32_t>(frame.width());
    info.height = static_cast<uint32_t>(frame.height());
    return info;
}

YuvFrame FlatFrame(int width, int height, Yuv colour)
{
    YuvFrame frame(width, height, 16, 8);
    frame.fill(colour.y, colour.u, colour.v);
    return frame;
}

// Samples a grid inside the region, away from its edges where the stretch blends neighbours.
bool Shows(const ScreenImage& image, const Region& region, const Rgb& expected)
{
    const double margin = 0.15;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double fx = margin + (1 - 2 * margin) * i / 2;
            const double fy = margin + (1 - 2 * margin) * j / 2;
            const int x = static_cast<int>(image.width() * (region.x0 + (region.x1 - region.x0) * fx));
            const int y = static_cast<int>(image.height() * (region.y0 + (region.y1 - region.y0) * fy));
            if (!TestSupport::isClose(image.at(x, y), expected, kTolerance)) {
                return false;
            }
        }
    }
    return true;
}

struct Expected {
    Region region;
    Rgb colour;
};

std::string Describe(const ScreenImage& image, const std::vector<Expected>& expected)
{
    std::string text = "screen " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    for (const Expected& e : expected) {
        const Rgb seen = image.at(static_cast<int>(image.width() * (e.region.x0 + e.region.x1) / 2),
                                  static_cast<int>(image.height() * (e.region.y0 + e.region.y1) / 2));
        text += "; want " + std::to_string(e.colour.r) + "," + std::to_string(e.colour.g) + "," +
                std::to_string(e.colour.b) + " seen " + std::to_string(seen.r) + "," +
                std::to_string(seen.g) + "," + std::to_string(seen.b);
    }
    return text;
}

// Draws the frame again until the window shows the expected colours or a time limit passes, as a
// player draws a steady stream: a window that was just created or moved may be painted over once.
::testing::AssertionResult ShowsAfterDrawing(HWND window, const std::function<void()>& draw,
                                             const std::vector<Expected>& expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    ScreenImage image;
    for (;;) {
        draw();
        TestSupport::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        image = ScreenImage::ofClientArea(window);
        bool shown = image.width() > 0;
        for (const Expected& e : expected) {
            shown = shown && Shows(image, e.region, e.colour);
        }
        if (shown) {
            return ::testing::AssertionSuccess();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return ::testing::AssertionFailure() << Describe(image, expected);
        }
    }
}

Rgb RgbOf(Yuv colour)
{
    return TestSupport::bt601ToRgb(colour.y, colour.u, colour.v);
}

// What the render callback saw, and the overlay it draws in the top-left quarter of its context.
struct CallbackRecord {
    int calls = 0;
    HWND window = nullptr;
    SIZE contextSize = {0, 0};
};

int RecordingCallback(HWND hWnd, HDC hdc, void* user)
{
    CallbackRecord* record = static_cast<CallbackRecord*>(user);
    ++record->calls;
    record->window = hWnd;
    record->contextSize = TestSupport::bitmapSizeOf(hdc);
    const RECT quarter = {0, 0, record->contextSize.cx / 2, record->contextSize.cy / 2};
    HBRUSH brush = CreateSolidBrush(RGB(kOverlay.r, kOverlay.g, kOverlay.b));
    FillRect(hdc, &quarter, brush);
    DeleteObject(brush);
    return 0;
}

const Region kTopLeftQuarter = {0, 0, 0.5, 0.5};
const Region kBottomRightQuarter = {0.5, 0.5, 1, 1};

class DDrawRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, m_renderer.AddWindow(m_window.handle())); }

    int RenderFrame(const YuvFrame& frame, const RECT* srcRect = nullptr)
    {
        const VideoFrameInfo info = InfoOf(frame);
        return m_renderer.Render(&info, srcRect);
    }

    ::testing::AssertionResult Shows(const YuvFrame& frame, const std::vector<Expected>& expected,
                                     const RECT* srcRect = nullptr)
    {
        return ShowsAfterDrawing(m_window.handle(), [&] { RenderFrame(frame, srcRect); }, expected);
    }

    void SetCallback(bool on)
    {
        m_renderer.SetRenderCallback(on ? RecordingCallback : nullptr, on ? &m_record : nullptr);
    }

    void MoveWindowBy(int dx, int dy)
    {
        RECT outer;
        GetWindowRect(m_window.handle(), &outer);
        SetWindowPos(m_window.handle(), nullptr, outer.left + dx, outer.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        TestSupport::pumpMessages();
    }

    TestWindow m_window{kClientWidth, kClientHeight, 40, 40};
    CDDrawRender m_renderer;
    CallbackRecord m_record;
};

TEST_F(DDrawRenderTest, DrawsFlatFieldsOverTheWholeClientArea)
{
    for (const Yuv& colour : {Yuv{16, 128, 128}, kWhite, kRed, kGreen, kBlue}) {
        SCOPED_TRACE("Y " + std::to_string(colour.y) + " U " + std::to_string(colour.u) + " V " +
                     std::to_string(colour.v));
        const YuvFrame frame = FlatFrame(720, 576, colour);
        ASSERT_EQ(0, RenderFrame(frame));
        EXPECT_TRUE(Shows(frame, {{kWhole, RgbOf(colour)}}));
    }
}

// The bars show in place only when the surface has the frame's size: a 1920 x 1080 first frame
// replaces the 720 x 576 surface made when the window was bound.
TEST(DDrawRenderBarsTest, DrawsColourBarsStretchedAtEachFrameSize)
{
    const Yuv bars[] = {kWhite, kRed, kGreen, kBlue};
    for (const SIZE size : {SIZE{720, 576}, SIZE{1920, 1080}, SIZE{642, 362}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        TestWindow window(kClientWidth, kClientHeight, 40, 40);
        CDDrawRender renderer;
        ASSERT_EQ(0, renderer.AddWindow(window.handle()));
        YuvFrame frame(size.cx, size.cy, 32, 16);
        std::vector<Expected> expected;
        for (int i = 0; i < 4; ++i) {
            const int x0 = size.cx * i / 4 & ~1;
            const int x1 = size.cx * (i + 1) / 4 & ~1;
            frame.fill(bars[i].y, bars[i].u, bars[i].v, x0, 0, x1, size.cy);
            expected.push_back({{i / 4.0, 0, (i + 1) / 4.0, 1}, RgbOf(bars[i])});
        }
        const VideoFrameInfo info = InfoOf(frame);
        ASSERT_EQ(0, renderer.Render(&info, nullptr));
        EXPECT_TRUE(ShowsAfterDrawing(window.handle(), [&] { renderer.Render(&info, nullptr); },
                                      expected));
    }
}

TEST_F(DDrawRenderTest, SourceRectangleShowsItsPartStretchedWithAndWithoutCallback)
{
    YuvFrame frame = FlatFrame(720, 576, kBlue);
    frame.fill(kRed.y, kRed.u, kRed.v, 0, 0, 360, 288);
    const RECT topLeft = {0, 0, 360, 288};
    for (bool callback : {false, true}) {
        SCOPED_TRACE(callback ? "with callback" : "without callback");
        SetCallback(callback);
        ASSERT_EQ(0, RenderFrame(frame, &topLeft));
        if (callback) {
            EXPECT_TRUE(
                Shows(frame, {{kTopLeftQuarter, kOverlay}, {kBottomRightQuarter, RgbOf(kRed)}}, &topLeft));
        } else {
            EXPECT_TRUE(Shows(frame, {{kWhole, RgbOf(kRed)}}, &topLeft));
        }
    }
}

// A surface of odd width ends in a lone pixel: a rectangle reaching that edge ends at the last whole
// pair instead, never past the surface.
TEST_F(DDrawRenderTest, RectangleReachingTheRightEdgeOfAnOddWidthFrameIsDrawn)
{
    YuvFrame frame = FlatFrame(161, 121, kRed);
    frame.fill(kBlue.y, kBlue.u, kBlue.v, 80, 0, 161, 121);
    const RECT rightHalf = {81, 0, 161, 121};
    EXPECT_EQ(0, RenderFrame(frame, &rightHalf));
    EXPECT_TRUE(Shows(frame, {{kWhole, RgbOf(kBlue)}}, &rightHalf));
}

TEST_F(DDrawRenderTest, CallbackDrawsOnTheBackSurfaceOncePerFrameUntilRemoved)
{
    SetCallback(true);
    const YuvFrame frame = FlatFrame(720, 576, kGreen);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(0, RenderFrame(frame));
        EXPECT_EQ(i, m_record.calls);
    }
    EXPECT_EQ(m_window.handle(), m_record.window);
    EXPECT_EQ(kClientWidth, m_record.contextSize.cx);
    EXPECT_EQ(kClientHeight, m_record.contextSize.cy);
    EXPECT_TRUE(Shows(frame, {{kTopLeftQuarter, kOverlay}, {kBottomRightQuarter, RgbOf(kGreen)}}));

    SetCallback(false);
    const int callsBefore = m_record.calls;
    ASSERT_EQ(0, RenderFrame(frame));
    EXPECT_TRUE(Shows(frame, {{kWhole, RgbOf(kGreen)}}));
    EXPECT_EQ(callsBefore, m_record.calls);
}

TEST_F(DDrawRenderTest, FollowsTheWindowWhenItMovesAndResizes)
{
    for (bool callback : {false, true}) {
        SCOPED_TRACE(callback ? "with callback" : "without callback");
        SetCallback(callback);
        m_window.resizeClient(kClientWidth, kClientHeight);
        const YuvFrame frame = FlatFrame(720, 576, callback ? kBlue : kRed);
        const Rgb colour = RgbOf(callback ? kBlue : kRed);
        ASSERT_EQ(0, RenderFrame(frame));

        MoveWindowBy(10, 10);
        ASSERT_EQ(0, RenderFrame(frame));
        EXPECT_TRUE(Shows(frame, {{kBottomRightQuarter, colour}}));

        m_window.resizeClient(400, 300);
        ASSERT_EQ(0, RenderFrame(frame));
        if (callback) {
            EXPECT_EQ(400, m_record.contextSize.cx);
            EXPECT_EQ(300, m_record.contextSize.cy);
        }
        EXPECT_TRUE(Shows(frame, {{kBottomRightQuarter, colour}, {{0.9, 0.9, 0.99, 0.99}, colour}}));
    }
}

// The system may refuse to draw into a window that reaches off the screen (Wine refuses the blit,
// Windows clips it). The frame's result is that of its blit to the window, callback or not; once the
// window is back, the next callback frame is on the screen.
TEST_F(DDrawRenderTest, WindowPartlyOffTheScreenGivesTheSameResultWithAndWithoutCallback)
{
    const YuvFrame frame = FlatFrame(720, 576, kGreen);
    RECT outer;
    GetWindowRect(m_window.handle(), &outer);
    const int offBy = GetSystemMetrics(SM_CXSCREEN) - kClientWidth / 2 - outer.left;
    MoveWindowBy(offBy, 0);
    int results[2];
    for (bool callback : {false, true}) {
        SetCallback(callback);
        results[callback] = RenderFrame(frame);
    }
    EXPECT_EQ(results[false], results[true]);

    MoveWindowBy(-offBy, 0);
    EXPECT_EQ(0, RenderFrame(frame));
    EXPECT_TRUE(Shows(frame, {{kTopLeftQuarter, kOverlay}, {kBottomRightQuarter, RgbOf(kGreen)}}));
}

TEST_F(DDrawRenderTest, SkipsOnlyTheFirstFrameOfAMinimisedWindow)
{
    SetCallback(true);
    const YuvFrame frame = FlatFrame(720, 576, kWhite);
    ASSERT_EQ(0, RenderFrame(frame));
    ASSERT_EQ(1, m_record.calls);

    ShowWindow(m_window.handle(), SW_MINIMIZE);
    TestSupport::pumpMessages();
    EXPECT_EQ(0, RenderFrame(frame));
    EXPECT_EQ(1, m_record.calls);
    RenderFrame(frame);
    EXPECT_EQ(2, m_record.calls);

    ShowWindow(m_window.handle(), SW_RESTORE);
    TestSupport::pumpMessages();
    EXPECT_EQ(0, RenderFrame(frame));
    EXPECT_EQ(3, m_record.calls);
    EXPECT_TRUE(Shows(frame, {{kBottomRightQuarter, RgbOf(kWhite)}}));
}

// A callback registered by another thread while a frame is converted finds no back surface for that
// frame: the frame fails without calling it, and the next one makes the surface and draws through it.
TEST_F(DDrawRenderTest, CallbackRegisteredDuringAFrameFailsOnlyThatFrame)
{
    YuvFrame frame(64, 64);
    frame.fill(kBlue.y, kBlue.u, kBlue.v);
    const ReadTrapPage luma(frame.plane(0), 64 * 64, [this] { SetCallback(true); });
    VideoFrameInfo info = InfoOf(frame);
    info.planes[0] = const_cast<uint8_t*>(luma.data());
    EXPECT_EQ(-1, m_renderer.Render(&info, nullptr));
    ASSERT_TRUE(luma.sprung());
    EXPECT_EQ(0, m_record.calls);

    EXPECT_EQ(0, m_renderer.Render(&info, nullptr));
    EXPECT_EQ(1, m_record.calls);
    EXPECT_TRUE(ShowsAfterDrawing(m_window.handle(), [&] { m_renderer.Render(&info, nullptr); },
                                  {{kTopLeftQuarter, kOverlay}, {kBottomRightQuarter, RgbOf(kBlue)}}));
}

TEST_F(DDrawRenderTest, NullFrameDrawsNothingAndSucceeds)
{
    SetCallback(true);
    EXPECT_EQ(0, m_renderer.Render(nullptr, nullptr));
    EXPECT_EQ(0, m_record.calls);
}

// Every call leaves its entry line at debug level, also one that fails for want of a window.
TEST(DDrawRenderUnboundTest, RenderBeforeAddWindowFailsAfterItsEntryLine)
{
    const int savedLevel = Ormix::Direr::getLogLevel();
    Ormix::Direr::setLogLevel(Ormix::Direr::logLevelDebug);
    CDDrawRender renderer;
    const YuvFrame frame = FlatFrame(720, 576, kWhite);
    const VideoFrameInfo info = InfoOf(frame);
    TestSupport::DebugOutputCapture debugOutput;
    EXPECT_EQ(-1, renderer.Render(&info, nullptr));
    Ormix::Direr::setLogLevel(savedLevel);

    const std::string expected =
        "[DDrawRender.cpp:321] tid:" +
        std::to_string(Ormix::Direr::CThread::queryCurrentThreadId()) +
        ", Enter Norvak.DDraw Render\n";
    EXPECT_NE(std::string::npos, debugOutput.text().find(expected)) << debugOutput.text();
}

TEST_F(DDrawRenderTest, AFrameThatCannotBeReadFailsAloneWithTheDebuggerMessage)
{
    const GuardedBuffer noAccess(0);
    const YuvFrame good = FlatFrame(720, 576, kGreen);
    VideoFrameInfo bad = InfoOf(good);
    bad.planes[0] = noAccess.data();
    {
        TestSupport::DebugOutputCapture debugOutput;
        EXPECT_EQ(-1, m_renderer.Render(&bad, nullptr));
        EXPECT_NE(std::string::npos, debugOutput.text().find("m_colorConvert exception\n"));
    }
    EXPECT_EQ(0, RenderFrame(good));
    EXPECT_TRUE(Shows(good, {{kWhole, RgbOf(kGreen)}}));
}

// The surface creation tries UYVY, YUY2 and YV12 in turn and takes the converter of the first that
// the driver accepts.
TEST(DDrawSurfaceFormatTest, TakesTheFirstAcceptedFormatAndItsConverter)
{
    const DWORD uyvy = MAKEFOURCC('U', 'Y', 'V', 'Y');
    const DWORD yuy2 = MAKEFOURCC('Y', 'U', 'Y', '2');
    const DWORD yv12 = MAKEFOURCC('Y', 'V', '1', '2');
    struct Case {
        std::vector<DWORD> refused;
        bool created;
        std::vector<DWORD> requested;
        ColorConvertFunc converter;
    };
    // A refused creation keeps the converter of the surface made before it (UYVY).
    const Case cases[] = {
        {{}, true, {uyvy}, ColorConvertUYVY},
        {{uyvy}, true, {uyvy, yuy2}, ColorConvertYUY2},
        {{uyvy, yuy2}, true, {uyvy, yuy2, yv12}, ColorConvertYV12},
        {{uyvy, yuy2, yv12}, false, {uyvy, yuy2, yv12}, ColorConvertUYVY},
    };
    TestWindow window(kClientWidth, kClientHeight);
    IDirectDraw7* real = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&real), IID_IDirectDraw7,
                                        nullptr));
    ASSERT_EQ(DD_OK, real->SetCooperativeLevel(window.handle(), DDSCL_NORMAL));
    for (const Case& c : cases) {
        SCOPED_TRACE("refused formats: " + std::to_string(c.refused.size()));
        CDDrawRender renderer;
        IDirectDrawSurface7* first = nullptr;
        ASSERT_TRUE(renderer.CreateOffscreenSurface(real, &first, 720, 576));
        first->Release();

        RefusingDirectDraw driver(real, c.refused);
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(c.created, renderer.CreateOffscreenSurface(&driver, &surface, 720, 576));
        EXPECT_EQ(c.requested, driver.requestedFourCCs());
        EXPECT_EQ(c.converter, renderer.ColorConverter());
        if (surface != nullptr) {
            surface->Release();
        }
    }
    real->Release();
}

} // namespace
