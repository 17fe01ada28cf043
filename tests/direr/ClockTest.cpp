#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "direr/direr3/Calendar.h"
#include "direr/direr3/HighResolutionClock.h"
#include "direr/direr3/Time.h"

using Ormix::Direr::CTime;

namespace {

TEST(ElapsedClock, CountsFromTheLibraryLoad)
{
    // The process has only just started: a few seconds at most under a loaded machine.
    EXPECT_LT(CTime::getElapsedMilliseconds(), 60000u);
    const int64_t before = CTime::getElapsedMicroseconds();
    Sleep(20);
    const int64_t after = CTime::getElapsedMicroseconds();
    EXPECT_GE(after - before, 15000);
}

TEST(ElapsedClock, NeverGoesBackAcrossThreads)
{
    std::atomic<bool> wentBack{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&wentBack] {
            uint64_t last = 0;
            for (int i = 0; i < 200000; ++i) {
                const uint64_t now = CTime::getElapsedMilliseconds();
                if (now < last)
                    wentBack = true;
                last = now;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(wentBack);
}

TEST(ElapsedClock, HoldsItsHighestValueWhenTheZeroMoves)
{
    Sleep(30);
    const uint64_t beforeMove = CTime::getElapsedMilliseconds();
    ASSERT_GT(beforeMove, 20u);
    const double loadZero = Ormix::Direr::HighResolutionClock::startMicroseconds;
    Ormix::Direr::HighResolutionClock restart;
    EXPECT_LT(CTime::getElapsedMicroseconds(), 20000);
    EXPECT_EQ(CTime::getElapsedMilliseconds(), beforeMove);
    // Later tests of the process count from the load again.
    Ormix::Direr::HighResolutionClock::startMicroseconds = loadZero;
}

TEST(WallClock, UtcSecondsAndMillisecondsAgree)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint64_t seconds = CTime::getUtcSeconds();
        const uint64_t milliseconds = CTime::getUtcMilliseconds();
        if (CTime::getUtcSeconds() != seconds)
            continue;  // a second boundary fell between the reads
        EXPECT_EQ(milliseconds / 1000, seconds);
        return;
    }
    FAIL() << "the UTC clock never held still for a second";
}

TEST(WallClock, CurrentTimeIsTheLocalClockWithItsOwnWeekday)
{
    SYSTEMTIME before;
    GetLocalTime(&before);
    const CTime now = CTime::getCurrentTime();
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_EQ(now.month, before.wMonth);
    EXPECT_EQ(now.weekday, Ormix::Direr::dayOfWeek(now.year, now.month, now.day));
    EXPECT_EQ(now.reserved, -1);
}

} // namespace
