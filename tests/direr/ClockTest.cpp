#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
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

// The highest value is shared: threads started after the zero moved never read below what other
// threads read before. (The counter itself never goes back, so the zero has to move.)
TEST(ElapsedClock, NeverGoesBackAcrossThreads)
{
    struct Range {
        uint64_t lowest;
        uint64_t highest;
    };
    const auto readOnThreads = [] {
        std::atomic<uint64_t> low{UINT64_MAX};
        std::atomic<uint64_t> high{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) {
                    const uint64_t now = CTime::getElapsedMilliseconds();
                    for (uint64_t seen = low.load(); now < seen && !low.compare_exchange_weak(seen, now);) {
                    }
                    for (uint64_t seen = high.load(); now > seen && !high.compare_exchange_weak(seen, now);) {
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        return Range{low, high};
    };
    Sleep(30);
    const Range before = readOnThreads();
    ASSERT_GT(before.highest, 20u);
    const double loadZero = Ormix::Direr::HighResolutionClock::startMicroseconds;
    Ormix::Direr::HighResolutionClock restart;
    const Range after = readOnThreads();
    Ormix::Direr::HighResolutionClock::startMicroseconds = loadZero;
    EXPECT_GE(after.lowest, before.highest);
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
    for (int attempt = 0; attempt < 3; ++attempt) {
        SYSTEMTIME before;
        GetLocalTime(&before);
        const CTime now = CTime::getCurrentTime();
        SYSTEMTIME after;
        GetLocalTime(&after);
        if (after.wSecond != before.wSecond)
            continue;  // a second boundary fell between the reads
        const CTime local(before.wYear, before.wMonth, before.wDay, before.wHour, before.wMinute, before.wSecond);
        EXPECT_EQ(now, local);
        EXPECT_EQ(now.weekday, before.wDayOfWeek);
        EXPECT_EQ(now.reserved, -1);
        return;
    }
    FAIL() << "the local clock never held still for a second";
}

} // namespace
