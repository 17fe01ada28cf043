#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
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

// An odd right edge moves out to the whole pair, so a rectangle reaching the right edge of an odd
// width shows the frame's last column: here it has a luma of its own.
TEST_F(DDrawRenderTest, RectangleReachingTheRightEdgeOfAnOddWidthFrameShowsItsLastColumn)
{
    YuvFrame frame = FlatFrame(161, 121, kRed);
    frame.fill(kBlue.y, kBlue.u, kBlue.v, 80, 0, 161, 121);
    frame.fill(kWhite.y, kBlue.u, kBlue.v, 160, 0, 161, 121);
    const RECT rightHalf = {81, 0, 161, 121};
    const Rgb lastColumn = TestSupport::bt601ToRgb(kWhite.y, kBlue.u, kBlue.v);
    EXPECT_EQ(0, RenderFrame(frame, &rightHalf));
    EXPECT_TRUE(Shows(frame, {{{0, 0, 0.9, 1}, RgbOf(kBlue)}, {{0.995, 0, 1, 1}, lastColumn}}, &rightHalf));
}

// A right edge one pixel past the last whole pair moves left onto it; one further is outside.
TEST_F(DDrawRenderTest, RightEdgeOnePastTheLastPairMovesLeftAndOneFurtherFails)
{
    const YuvFrame frame = FlatFrame(64, 48, kGreen);
    const RECT onePast = {0, 0, 65, 48};
    const RECT threePast = {0, 0, 67, 48};
    EXPECT_EQ(0, RenderFrame(frame, &onePast));
    EXPECT_TRUE(Shows(frame, {{kWhole, RgbOf(kGreen)}}, &onePast));
    EXPECT_EQ(-1, RenderFrame(frame, &threePast));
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

// A renderer whose driver refuses the given surface formats, so that it draws on the next one.
class FormatForcingRenderer : public CDDrawRender {
public:
    explicit FormatForcingRenderer(std::vector<DWORD> refused) : m_refused(std::move(refused)) {}
    ~FormatForcingRenderer() override
    {
        Close();
        if (m_real != nullptr) {
            m_real->Release();
        }
    }

    bool DDrawInit(IDirectDraw7** out, HWND hWnd) override
    {
        if (!CDDrawRender::DDrawInit(&m_real, hWnd)) {
            return false;
        }
        m_driver = std::make_unique<RefusingDirectDraw>(m_real, m_refused);
        *out = m_driver.get();
        return true;
    }

private:
    std::vector<DWORD> m_refused;
    IDirectDraw7* m_real = nullptr;
    std::unique_ptr<RefusingDirectDraw> m_driver;
};

// A flat frame whose planes hold exactly their rows, Y height rows of width bytes and U and V
// height >> 1 rows of width >> 1 bytes, each plane ending at a no-access page.
class GuardedFlatFrame {
public:
    GuardedFlatFrame(int width, int height, Yuv colour)
        : m_y(static_cast<size_t>(width) * height),
          m_u(static_cast<size_t>(width >> 1) * (height >> 1)), m_v(m_u.size())
    {
        std::memset(m_y.data(), colour.y, m_y.size());
        std::memset(m_u.data(), colour.u, m_u.size());
        std::memset(m_v.data(), colour.v, m_v.size());
        m_info.planes[0] = m_y.data();
        m_info.planes[1] = m_u.data();
        m_info.planes[2] = m_v.data();
        m_info.strides[0] = width;
        m_info.strides[1] = m_info.strides[2] = width >> 1;
        m_info.width = static_cast<uint32_t>(width);
        m_info.height = static_cast<uint32_t>(height);
    }

    const VideoFrameInfo* info() const { return &m_info; }

private:
    GuardedBuffer m_y;
    GuardedBuffer m_u;
    GuardedBuffer m_v;
    VideoFrameInfo m_info = {};
};

// Whether the client area's rightmost column and bottom row, corners included, and its centre show
// the colour: the pixels that a frame's last column and row are stretched over.
bool EdgesShow(const ScreenImage& image, const Rgb& colour)
{
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    bool shown = TestSupport::isClose(image.at(right / 2, bottom / 2), colour, kTolerance);
    for (int i = 0; i <= 4; ++i) {
        shown = shown && TestSupport::isClose(image.at(right, bottom * i / 4), colour, kTolerance) &&
                TestSupport::isClose(image.at(right * i / 4, bottom), colour, kTolerance);
    }
    return shown;
}

std::string DescribeEdges(const ScreenImage& image)
{
    std::string text;
    for (const POINT p : {POINT{image.width() / 2, image.height() / 2}, POINT{image.width() - 1, 0},
                          POINT{image.width() - 1, image.height() - 1}, POINT{0, image.height() - 1}}) {
        const Rgb seen = image.at(p.x, p.y);
        text += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") " + std::to_string(seen.r) +
                "," + std::to_string(seen.g) + "," + std::to_string(seen.b);
    }
    return text;
}

const DWORD kUyvy = MAKEFOURCC('U', 'Y', 'V', 'Y');
const DWORD kYuy2 = MAKEFOURCC('Y', 'U', 'Y', '2');
const DWORD kYv12 = MAKEFOURCC('Y', 'V', '1', '2');

struct SurfaceFormatCase {
    const char* name;
    std::vector<DWORD> refused;
    ColorConvertFunc converter;
    std::vector<SIZE> oddSizes;
};

// Wine shows a YV12 surface right only where its width is its pitch (a multiple of 8) and its chroma
// planes have an even number of rows, and blends neighbouring chroma rows over the whole of a tiny
// one: the YV12 sizes keep to what it shows right.
const SurfaceFormatCase kSurfaceFormats[] = {
    {"UYVY", {}, ColorConvertUYVY, {{65, 49}, {65, 48}, {64, 49}, {3, 3}, {2, 3}, {3, 2}}},
    {"YUY2", {kUyvy}, ColorConvertYUY2, {{65, 49}, {65, 48}, {64, 49}, {3, 3}, {2, 3}, {3, 2}}},
    {"YV12", {kUyvy, kYuy2}, ColorConvertYV12, {{71, 51}, {71, 48}, {72, 51}, {23, 11}, {15, 7}}},
};

// Odd sizes are drawn whole on every surface format: nothing is read past the planes, and the
// frame's last column and row reach the window's right and bottom edges in the frame's colour.
TEST(DDrawOddSizeTest, OddSizesAreDrawnWholeOnEachSurfaceFormat)
{
    const Yuv colours[] = {kRed, kBlue};
    for (const SurfaceFormatCase& format : kSurfaceFormats) {
        TestWindow window(kClientWidth, kClientHeight, 40, 40);
        FormatForcingRenderer renderer(format.refused);
        ASSERT_EQ(0, renderer.AddWindow(window.handle()));
        ASSERT_EQ(format.converter, renderer.ColorConverter()) << format.name;
        for (size_t i = 0; i < format.oddSizes.size(); ++i) {
            const SIZE size = format.oddSizes[i];
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(size.cx) + " x " +
                         std::to_string(size.cy));
            const Yuv colour = colours[i % 2];
            const GuardedFlatFrame frame(size.cx, size.cy, colour);
            EXPECT_EQ(0, renderer.Render(frame.info(), nullptr));
            const ScreenImage image = TestSupport::waitForClientArea(
                window.handle(), [&](const ScreenImage& seen) { return EdgesShow(seen, RgbOf(colour)); },
                [&] { renderer.Render(frame.info(), nullptr); });
            EXPECT_TRUE(EdgesShow(image, RgbOf(colour))) << DescribeEdges(image);
        }
    }
}

// A frame narrower or lower than 2 pixels has no chroma to draw it with: it is refused with its line
// and the next frame is drawn.
TEST_F(DDrawRenderTest, FramesBelowTwoPixelsOnASideAreRefusedWithTheirLine)
{
    const SIZE sizes[] = {{1, 48}, {48, 1}, {1, 1}, {0, 48}, {0, 0}};
    const YuvFrame good = FlatFrame(64, 48, kGreen);
    for (const SIZE size : sizes) {
        const std::string name = std::to_string(size.cx) + "x" + std::to_string(size.cy);
        SCOPED_TRACE(name);
        const GuardedFlatFrame frame(size.cx, size.cy, kWhite);
        TestSupport::DebugOutputCapture debugOutput;
        EXPECT_EQ(-1, m_renderer.Render(frame.info(), nullptr));
        EXPECT_NE(std::string::npos,
                  debugOutput.text().find("Frame refused: " + name + " is below 2 pixels on a side.\n"))
            << debugOutput.text();
        EXPECT_EQ(0, RenderFrame(good));
    }
    EXPECT_TRUE(Shows(good, {{kWhole, RgbOf(kGreen)}}));
}

// The surface creation tries UYVY, YUY2 and YV12 in turn and takes the converter of the first that
// the driver accepts.
TEST(DDrawSurfaceFormatTest, TakesTheFirstAcceptedFormatAndItsConverter)
{
    struct Case {
        std::vector<DWORD> refused;
        bool created;
        std::vector<DWORD> requested;
        ColorConvertFunc converter;
    };
    // A refused creation keeps the converter of the surface made before it (UYVY).
    const Case cases[] = {
        {{}, true, {kUyvy}, ColorConvertUYVY},
        {{kUyvy}, true, {kUyvy, kYuy2}, ColorConvertYUY2},
        {{kUyvy, kYuy2}, true, {kUyvy, kYuy2, kYv12}, ColorConvertYV12},
        {{kUyvy, kYuy2, kYv12}, false, {kUyvy, kYuy2, kYv12}, ColorConvertUYVY},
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
