// A player's use of Norvak.dll: one handle per video, opened, drawn into and closed again, hundreds
// of times on one window, while a handle on a second window stays open and keeps drawing.
#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

#include "Norvak.h"
#include "TestWindow.h"

namespace {

using namespace TestSupport;

const int tolerance = exportsPictureTolerance(NORVAK_EXPECT_D3D11);

// A renderer that outlived its close on the shared device took the host down after a few dozen to
// a few hundred cycles, or at the first one with heap free checking on (as it is for this program).
#if NORVAK_EXPECT_D3D11
const int cycles = 400;
#else
// A DirectDraw handle costs more than twice as much to open under Wine.
const int cycles = 50;
#endif

const int resizeEvery = 20;

std::atomic<int> s_cycle{-1};

// A fault ends the program at once, naming the cycle: under Wine a host whose stack was smashed
// does not get as far as ending by itself.
LONG CALLBACK reportFault(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return EXCEPTION_CONTINUE_SEARCH;
    fprintf(stderr, "access violation at %p (reading or writing %p) in cycle %d\n", record->ExceptionAddress,
            reinterpret_cast<void*>(record->ExceptionInformation[1]), s_cycle.load());
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

class FaultReport {
public:
    FaultReport() : m_handler(AddVectoredExceptionHandler(0, reportFault)) {}
    ~FaultReport() { RemoveVectoredExceptionHandler(m_handler); }
    FaultReport(const FaultReport&) = delete;
    FaultReport& operator=(const FaultReport&) = delete;

private:
    void* m_handler;
};

struct ColouredFrame {
    YuvFrame frame;
    VideoFrameInfo info;
    Rgb rgb;

    ColouredFrame(int width, int height, int y, int u, int v) : frame(width, height)
    {
        frame.fill(y, u, v);
        info = frame.info();
        rgb = bt601ToRgb(y, u, v);
    }
    // The record points into the frame's own planes.
    ColouredFrame(const ColouredFrame&) = delete;
    ColouredFrame& operator=(const ColouredFrame&) = delete;
};

std::function<void()> redrawOf(void* handle, const ColouredFrame& frame)
{
    return [handle, &frame] { IWinDrawRender(handle, &frame.info); };
}

TEST(HandleCycles, ReopeningOnOneWindowKeepsTheHostAndTheOtherWindowDrawing)
{
    const FaultReport faultReport;
    TestWindow cycled(200, 150);
    TestWindow steady(200, 150, 300, 0);
    void* steadyHandle = IWinDrawOpen(steady.handle());
    ASSERT_NE(steadyHandle, nullptr);
    const ColouredFrame steadyFrame(96, 64, 81, 90, 240);
    const ColouredFrame cycledFrames[2] = {ColouredFrame(64, 48, 145, 54, 34), ColouredFrame(80, 60, 41, 240, 110)};

    int failedOpens = 0;
    int failedCalls = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        s_cycle = cycle;
        // A new client size makes the other handle replace its swap chain with its next frame,
        // while the context still holds the target view of the old one.
        if (cycle % resizeEvery == resizeEvery - 1)
            steady.resizeClient(cycle / resizeEvery % 2 == 0 ? 240 : 200, cycle / resizeEvery % 2 == 0 ? 180 : 150);
        void* handle = IWinDrawOpen(cycled.handle());
        if (handle == nullptr) {
            ++failedOpens;
            continue;
        }
        // The other handle draws while the new one is open: what the closed one left bound to the
        // shared device goes then, with the new handle's objects in the memory it may have freed.
        failedCalls += IWinDrawRender(steadyHandle, &steadyFrame.info) != 1;
        failedCalls += IWinDrawRender(handle, &cycledFrames[cycle % 2].info) != 1;
        failedCalls += IWinDrawClose(handle) != 1;
        pumpMessages();
    }
    EXPECT_EQ(failedOpens, 0);
    EXPECT_EQ(failedCalls, 0);
    EXPECT_TRUE(windowShows(steady.handle(), steadyFrame.rgb, tolerance, redrawOf(steadyHandle, steadyFrame)));

    s_cycle = cycles;
    // The window of all those handles still takes a new one.
    void* last = IWinDrawOpen(cycled.handle());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(IWinDrawRender(last, &cycledFrames[1].info), 1);
    EXPECT_TRUE(windowShows(cycled.handle(), cycledFrames[1].rgb, tolerance, redrawOf(last, cycledFrames[1])));
    EXPECT_TRUE(windowShows(steady.handle(), steadyFrame.rgb, tolerance, redrawOf(steadyHandle, steadyFrame)));
    EXPECT_EQ(IWinDrawClose(last), 1);
    EXPECT_EQ(IWinDrawClose(steadyHandle), 1);
}

} // namespace
