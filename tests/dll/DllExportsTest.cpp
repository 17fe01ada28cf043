// A host's view of Norvak.dll: loaded with LoadLibrary and driven through its exports only. The same
// cases run under Windows 10 (Direct3D 11) and under Windows 7 (DirectDraw).
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "TestWindow.h"
#include "WindowGate.h"

namespace {

using namespace TestSupport;

const int tolerance = exportsPictureTolerance(NORVAK_EXPECT_D3D11);

class NorvakDll : public LibraryFixture {
protected:
    static bool showsColour(const ScreenImage& image, const Rgb& colour)
    {
        const int points[][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 2}};
        for (const auto& point : points) {
            if (!isClose(image.at(image.width() * point[0] / 4, image.height() * point[1] / 4), colour, tolerance))
                return false;
        }
        return true;
    }

    // Whether the window comes to show the colour; redraw draws the frame again while waiting.
    static bool windowShows(HWND window, const Rgb& colour, const std::function<void()>& redraw)
    {
        const ScreenImage image =
            waitForClientArea(window, [&](const ScreenImage& shown) { return showsColour(shown, colour); }, redraw);
        return showsColour(image, colour);
    }

    static std::function<void()> redrawOf(void* handle, const VideoFrameInfo& info, const int* rect = nullptr)
    {
        return [=, &info] { api().renderEx(handle, &info, rect); };
    }
};

TEST_F(NorvakDll, ExportsByOrdinalAreTheExportsByName)
{
    NorvakApi byOrdinal;
    ASSERT_TRUE(byOrdinal.load(NorvakApi::byOrdinal));
    EXPECT_EQ(byOrdinal.open, api().open);
    EXPECT_EQ(byOrdinal.render, api().render);
    EXPECT_EQ(byOrdinal.close, api().close);
    EXPECT_EQ(byOrdinal.setCallback, api().setCallback);
    EXPECT_EQ(byOrdinal.renderEx, api().renderEx);
    FreeLibrary(byOrdinal.module);
}

TEST_F(NorvakDll, NullHandles)
{
    YuvFrame frame(64, 64);
    const VideoFrameInfo info = frame.info();
    const int rect[4] = {0, 0, 32, 32};
    EXPECT_EQ(api().render(nullptr, &info), -1);
    EXPECT_EQ(api().renderEx(nullptr, &info, rect), -1);
    EXPECT_EQ(api().renderEx(nullptr, &info, nullptr), -1);
    EXPECT_EQ(api().close(nullptr), -1);
    EXPECT_EQ(api().setCallback(nullptr, nullptr, nullptr), 0);
}

HWND destroyedWindow()
{
    TestWindow window(64, 64);
    return window.handle();
}

#if NORVAK_EXPECT_D3D11
TEST_F(NorvakDll, WindowThatCannotBeBoundGivesNoHandle)
{
    EXPECT_EQ(api().open(nullptr), nullptr);
    EXPECT_EQ(api().open(destroyedWindow()), nullptr);
}
#else
// DirectDraw's normal cooperative level binds to any window handle, even none; such a handle
// must still be usable and closable. Its client area is empty, so a frame has nowhere to go and fails.
TEST_F(NorvakDll, HandleWithoutAUsableWindowStillWorks)
{
    YuvFrame frame(64, 64);
    const VideoFrameInfo info = frame.info();
    for (HWND window : {HWND(nullptr), destroyedWindow()}) {
        void* handle = api().open(window);
        ASSERT_NE(handle, nullptr) << window;
        EXPECT_EQ(api().render(handle, &info), 0) << window;
        EXPECT_EQ(api().render(handle, nullptr), 1) << window;
        EXPECT_EQ(api().close(handle), 1) << window;
    }
}
#endif

TEST_F(NorvakDll, TwoOpensOfOneWindowGiveTwoHandles)
{
    TestWindow window(160, 120);
    void* first = api().open(window.handle());
    void* second = api().open(window.handle());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(api().close(first), 1);

    YuvFrame frame(64, 48);
    frame.fill(81, 90, 240);
    const VideoFrameInfo info = frame.info();
    EXPECT_EQ(api().render(second, &info), 1);
    EXPECT_TRUE(windowShows(window.handle(), bt601ToRgb(81, 90, 240), redrawOf(second, info)));
    EXPECT_EQ(api().close(second), 1);
}

TEST_F(NorvakDll, FramesAreDrawnAndANullRectangleIsTheWholeFrame)
{
    TestWindow window(320, 240);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    YuvFrame frame(176, 144, 16, 8);
    frame.fill(145, 54, 34);
    const VideoFrameInfo info = frame.info();
    EXPECT_EQ(api().render(handle, &info), 1);
    EXPECT_TRUE(windowShows(window.handle(), bt601ToRgb(145, 54, 34), redrawOf(handle, info)));

    frame.fill(41, 240, 110);
    const VideoFrameInfo second = frame.info();
    EXPECT_EQ(api().renderEx(handle, &second, nullptr), 1);
    EXPECT_TRUE(windowShows(window.handle(), bt601ToRgb(41, 240, 110), redrawOf(handle, second)));
    EXPECT_EQ(api().close(handle), 1);
}

struct PartCase {
    const char* name;
    int rect[4]; // left, top, right, bottom
    int colour[3];
};

TEST_F(NorvakDll, SourceRectangleShowsOnlyThatPartOfTheFrame)
{
    TestWindow window(320, 240);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    // Quarters of four colours: a rectangle whose edges were mixed up shows another picture.
    YuvFrame frame(128, 96);
    frame.fill(81, 90, 240, 0, 0, 64, 48);
    frame.fill(145, 54, 34, 64, 0, 128, 48);
    frame.fill(41, 240, 110, 0, 48, 64, 96);
    frame.fill(235, 128, 128, 64, 48, 128, 96);
    const VideoFrameInfo info = frame.info();
    const PartCase cases[] = {
        {"top-left quarter", {0, 0, 64, 48}, {81, 90, 240}},
        {"top-right quarter", {64, 0, 128, 48}, {145, 54, 34}},
        {"bottom-left quarter", {0, 48, 64, 96}, {41, 240, 110}},
        // Edges that split a pixel pair of a packed YUV surface.
        {"odd edges", {1, 1, 63, 47}, {81, 90, 240}},
    };
    for (const PartCase& c : cases) {
        EXPECT_EQ(api().renderEx(handle, &info, c.rect), 1) << c.name;
        EXPECT_TRUE(windowShows(window.handle(), bt601ToRgb(c.colour[0], c.colour[1], c.colour[2]),
                                redrawOf(handle, info, c.rect)))
            << c.name;
    }
    EXPECT_EQ(api().close(handle), 1);
}

struct CallbackRecord {
    HWND window = nullptr;
    std::atomic<int> calls{0};
    bool gotDeviceContext = false;
    int throwsLeft = 0; // calls that throw instead of drawing
};

int drawRedCorner(HWND hWnd, HDC hdc, void* user)
{
    CallbackRecord* record = static_cast<CallbackRecord*>(user);
    record->window = hWnd;
    record->gotDeviceContext = hdc != nullptr;
    ++record->calls;
    if (record->throwsLeft > 0) {
        --record->throwsLeft;
        throw std::runtime_error("the host's overlay failed");
    }
    if (hdc != nullptr) {
        RECT corner = {0, 0, 40, 40};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &corner, red);
        DeleteObject(red);
    }
    return 0;
}

// The picture of drawRedCorner on a black frame of 320 x 240.
::testing::AssertionResult showsRedCornerOnBlack(HWND window, const std::function<void()>& redraw)
{
    const ScreenImage image = waitForClientArea(
        window, [](const ScreenImage& shown) { return isClose(shown.at(10, 10), Rgb{255, 0, 0}, tolerance); }, redraw);
    const Rgb corner = image.at(10, 10);
    const Rgb middle = image.at(200, 150);
    if (isClose(corner, Rgb{255, 0, 0}, tolerance) && isClose(middle, Rgb{0, 0, 0}, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "corner " << corner.r << "," << corner.g << "," << corner.b << " middle "
                                         << middle.r << "," << middle.g << "," << middle.b;
}

TEST_F(NorvakDll, CallbackDrawsOnEveryFrameUntilRemoved)
{
    TestWindow window(320, 240);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    CallbackRecord record;
    EXPECT_EQ(api().setCallback(handle, drawRedCorner, &record), 0);

    YuvFrame frame(320, 240);
    frame.fill(16, 128, 128);
    const VideoFrameInfo info = frame.info();
    EXPECT_EQ(api().render(handle, &info), 1);
    EXPECT_EQ(api().render(handle, &info), 1);
    EXPECT_EQ(record.calls.load(), 2);
    EXPECT_EQ(record.window, window.handle());
    EXPECT_TRUE(record.gotDeviceContext);
    EXPECT_TRUE(showsRedCornerOnBlack(window.handle(), redrawOf(handle, info)));

    EXPECT_EQ(api().setCallback(handle, nullptr, nullptr), 0);
    const int callsBefore = record.calls.load();
    EXPECT_EQ(api().render(handle, &info), 1);
    EXPECT_EQ(record.calls.load(), callsBefore);
    EXPECT_EQ(api().close(handle), 1);
}

// What the frame path took for the callback is given back when the callback throws: that frame
// fails alone, and the next one draws, calls the callback and shows what it drew.
TEST_F(NorvakDll, CallbackThatThrowsFailsOnlyItsOwnFrame)
{
    TestWindow window(320, 240);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    CallbackRecord record;
    record.throwsLeft = 1;
    api().setCallback(handle, drawRedCorner, &record);
    YuvFrame frame(320, 240);
    frame.fill(16, 128, 128);
    const VideoFrameInfo info = frame.info();
    EXPECT_EQ(api().render(handle, &info), 0);
    EXPECT_EQ(record.calls.load(), 1);

    EXPECT_EQ(api().render(handle, &info), 1);
    EXPECT_EQ(record.calls.load(), 2);
    EXPECT_TRUE(record.gotDeviceContext);
    EXPECT_TRUE(showsRedCornerOnBlack(window.handle(), redrawOf(handle, info)));
    EXPECT_EQ(api().close(handle), 1);
}

#if NORVAK_EXPECT_D3D11
// The quad is made from any rectangle as it is.
const int rectangleResult = 1;
#else
// DirectDraw's Blt refuses a source rectangle outside the surface, mirrored or empty.
const int rectangleResult = 0;
#endif

struct BadSize {
    const char* name;
    unsigned int width;
    unsigned int height;
};

// Bad input gets the path's own result and never crashes the host; a frame that no surface or
// texture can be made for fails alone, and the next good frame is drawn and shown.
TEST_F(NorvakDll, BadInputNeverCrashesTheHost)
{
    TestWindow window(160, 120);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(api().render(handle, nullptr), 1);
    EXPECT_EQ(api().renderEx(handle, nullptr, nullptr), 1);

    YuvFrame frames[2] = {YuvFrame(64, 64), YuvFrame(64, 64)};
    const int colours[2][3] = {{100, 100, 100}, {41, 240, 110}};
    for (int i = 0; i < 2; ++i)
        frames[i].fill(colours[i][0], colours[i][1], colours[i][2]);
    const VideoFrameInfo good[2] = {frames[0].info(), frames[1].info()};
    const int outside[][4] = {{-50, -50, 500, 500}, {200, 200, 300, 300}, {64, 0, 0, 64}, {10, 10, 10, 10}};
    for (const auto& rect : outside) {
        EXPECT_EQ(api().renderEx(handle, &good[0], rect), rectangleResult)
            << rect[0] << "," << rect[1] << "," << rect[2] << "," << rect[3];
    }

    // The planes hold 64 x 64 pixels, so a size that would be read past them must never be read.
    const BadSize sizes[] = {
        {"width 0", 0, 64},
        {"height 0", 64, 0},
        {"0 x 0", 0, 0},
        {"1 x 64", 1, 64},
        {"64 x 1", 64, 1},
        {"negative width", static_cast<unsigned int>(-64), 64},
        {"100000 x 100000", 100000, 100000},
    };
    for (size_t i = 0; i < sizeof(sizes) / sizeof(sizes[0]); ++i) {
        const VideoFrameInfo& before = good[i % 2];
        const VideoFrameInfo& after = good[(i + 1) % 2];
        VideoFrameInfo bad = before;
        bad.width = sizes[i].width;
        bad.height = sizes[i].height;
        EXPECT_EQ(api().render(handle, &before), 1) << sizes[i].name;
        EXPECT_EQ(api().render(handle, &bad), 0) << sizes[i].name;
        EXPECT_EQ(api().render(handle, &after), 1) << sizes[i].name;
        const int* colour = colours[(i + 1) % 2];
        EXPECT_TRUE(windowShows(window.handle(), bt601ToRgb(colour[0], colour[1], colour[2]), redrawOf(handle, after)))
            << sizes[i].name;
    }

    YuvFrame onePixel(1, 1);
    const VideoFrameInfo tiny = onePixel.info();
    EXPECT_EQ(api().render(handle, &tiny), 0);
    EXPECT_EQ(api().setCallback(handle, nullptr, nullptr), 0);
    EXPECT_EQ(api().render(handle, &good[0]), 1);
    EXPECT_EQ(api().close(handle), 1);
}

struct HiddenWindowCase {
    const char* name;
    int show;             // the ShowWindow command that takes the window off the screen
    int framesSucceeding; // of the three drawn while it is away
};

// A window that shows nothing is no failure: its frames give 1 while it is away, and once it is back
// the next frame is on the screen. DirectDraw skips only the first frame of a minimised window and
// blits the later ones to where the system parks it, which Wine refuses.
TEST_F(NorvakDll, FramesForAHiddenOrMinimisedWindowSucceed)
{
    const HiddenWindowCase cases[] = {{"hidden", SW_HIDE, 3}, {"minimised", SW_MINIMIZE, NORVAK_EXPECT_D3D11 ? 3 : 1}};
    YuvFrame frame(64, 48);
    frame.fill(145, 54, 34);
    const VideoFrameInfo info = frame.info();
    for (const HiddenWindowCase& c : cases) {
        TestWindow window(160, 120);
        void* handle = api().open(window.handle());
        ASSERT_NE(handle, nullptr) << c.name;
        EXPECT_EQ(api().render(handle, &info), 1) << c.name;
        ShowWindow(window.handle(), c.show);
        pumpMessages();
        for (int i = 0; i < 3; ++i) {
            const int result = api().render(handle, &info);
            if (i < c.framesSucceeding) {
                EXPECT_EQ(result, 1) << c.name << ", frame " << i;
            }
        }
        ShowWindow(window.handle(), SW_RESTORE);
        pumpMessages();
        EXPECT_EQ(api().render(handle, &info), 1) << c.name;
        EXPECT_TRUE(windowShows(window.handle(), bt601ToRgb(145, 54, 34), redrawOf(handle, info))) << c.name;
        EXPECT_EQ(api().close(handle), 1) << c.name;
    }
}

int recordContextSize(HWND, HDC hdc, void* user)
{
    *static_cast<SIZE*>(user) = bitmapSizeOf(hdc);
    return 0;
}

// The callback draws in the window's client coordinates, whatever the frame's size and rectangle.
TEST_F(NorvakDll, CallbackContextHasTheClientAreaSize)
{
    TestWindow window(320, 240);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    SIZE size = {0, 0};
    api().setCallback(handle, recordContextSize, &size);
    YuvFrame frame(64, 48);
    frame.fill(41, 240, 110);
    const VideoFrameInfo info = frame.info();
    const int rect[4] = {16, 8, 48, 40};
    EXPECT_EQ(api().renderEx(handle, &info, rect), 1);
    EXPECT_EQ(size.cx, 320);
    EXPECT_EQ(size.cy, 240);
    EXPECT_EQ(api().close(handle), 1);
}

// A frame drawn with the callback is drawn wholly or fails: DirectDraw's blit into its back surface
// refuses these rectangles, so the callback never sees such a frame; Direct3D 11 draws them. The
// callback runs exactly for the frames said drawn, and the next whole frame is drawn and shown.
TEST_F(NorvakDll, CallbackRunsExactlyForTheFramesSaidDrawn)
{
    TestWindow window(320, 240);
    void* handle = api().open(window.handle());
    ASSERT_NE(handle, nullptr);
    CallbackRecord record;
    api().setCallback(handle, drawRedCorner, &record);
    YuvFrame frame(64, 48);
    frame.fill(16, 128, 128);
    const VideoFrameInfo info = frame.info();
    const int rectangles[][4] = {{100, 100, 150, 140}, {10, 10, 10, 10}, {64, 0, 0, 48}};
    for (const auto& rect : rectangles) {
        SCOPED_TRACE(std::to_string(rect[0]) + "," + std::to_string(rect[1]) + "," + std::to_string(rect[2]) + "," +
                     std::to_string(rect[3]));
        const int calls = record.calls.load();
        EXPECT_EQ(api().renderEx(handle, &info, rect), rectangleResult);
        EXPECT_EQ(record.calls.load() - calls, rectangleResult);
        EXPECT_EQ(api().render(handle, &info), 1);
        EXPECT_EQ(record.calls.load() - calls, rectangleResult + 1);
        EXPECT_TRUE(showsRedCornerOnBlack(window.handle(), redrawOf(handle, info)));
    }
    EXPECT_EQ(api().close(handle), 1);
}

// Four threads, each with its own window and handle, draw frames of changing sizes and rectangles
// at the same time; the last frame of each has the thread's own colour. The windows are made and
// destroyed one at a time (see WindowGate).
TEST_F(NorvakDll, FourHandlesOnFourThreads)
{
    const int threadCount = 4;
    const int colours[threadCount][3] = {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {210, 16, 146}};
    const int framesPerThread = 500;
    std::atomic<int> failures{0};
    std::atomic<int> wrongPictures{0};
    WindowGate gate(threadCount);
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.emplace_back([&, index] {
            std::optional<TestWindow> window;
            void* handle = nullptr;
            const auto make = [&] {
                window.emplace(200, 150, 10 + 230 * (index % 2), 10 + 200 * (index / 2));
                handle = api().open(window->handle());
            };
            const auto draw = [&] {
                if (handle == nullptr) {
                    ++failures;
                    return;
                }
                const int* colour = colours[index];
                for (int i = 0; i < framesPerThread; ++i) {
                    const bool last = i == framesPerThread - 1;
                    const int width = last ? 96 : 32 + 2 * ((i * 7 + index * 5) % 48);
                    const int height = last ? 64 : 32 + 2 * ((i * 3 + index) % 40);
                    YuvFrame frame(width, height);
                    frame.fill(colour[0], colour[1], colour[2]);
                    const VideoFrameInfo info = frame.info();
                    const int rect[4] = {0, 0, width / (1 + i % 2), height / (1 + i % 3)};
                    if (api().renderEx(handle, &info, i % 4 == 3 || last ? nullptr : rect) != 1)
                        ++failures;
                    pumpMessages();
                }
                YuvFrame last(96, 64);
                last.fill(colour[0], colour[1], colour[2]);
                const VideoFrameInfo lastInfo = last.info();
                if (!windowShows(window->handle(), bt601ToRgb(colour[0], colour[1], colour[2]),
                                 redrawOf(handle, lastInfo)))
                    ++wrongPictures;
            };
            const auto destroy = [&] {
                if (handle != nullptr && api().close(handle) != 1)
                    ++failures;
                window.reset();
            };
            gate.run(make, draw, destroy);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(wrongPictures.load(), 0);
}

} // namespace
