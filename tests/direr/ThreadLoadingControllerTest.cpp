#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <random>
#include <string>
#include <thread>

#include "direr/direr3/ThreadLoadingController.h"
#include "direr/direr3/ThreadManager.h"

#include "LoadRatioStep.h"
#include "ThreadTestSupport.h"

using Ormix::Direr::CThreadLoadingController;
using Ormix::Direr::CThreadManager;
using Ormix::Direr::LoadRatio;
using Ormix::Direr::ThreadSnapshot;
using namespace ThreadTests;

namespace {

// The counters after each of the first ticks, "A,B" separated by spaces.
std::string tickCounters(uint32_t shareA, uint32_t shareB, int ticks)
{
    LoadRatio ratio{shareA, shareB, 0, 0};
    std::string trace;
    for (int i = 0; i < ticks; ++i) {
        Ormix::Direr::advanceLoadRatio(ratio);
        trace += formatText("%s%u,%u", i == 0 ? "" : " ", ratio.countA, ratio.countB);
    }
    return trace;
}

TEST(LoadingController, TicksInterleaveBothSharesAndRestartEachCycle)
{
    const struct {
        uint32_t shareA;
        uint32_t shareB;
        int ticks;
        const char* counters;
    } cases[] = {
        {3, 1, 8, "0,1 1,1 2,1 0,0 0,1 1,1 2,1 0,0"},
        {2, 3, 10, "0,1 1,1 1,2 2,2 0,0 0,1 1,1 1,2 2,2 0,0"},
        {0, 3, 6, "0,1 0,2 0,0 0,1 0,2 0,0"},
        {4, 0, 6, "0,1 1,1 2,1 3,1 4,1 5,1"},
        {1, 1, 4, "0,1 0,0 0,1 0,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tickCounters(c.shareA, c.shareB, c.ticks), c.counters) << c.shareA << ":" << c.shareB;
}

TEST(LoadingController, LargeSharesStillCompleteTheirCycle)
{
    // share * counter passes the signed 32-bit range here.
    LoadRatio ratio{100000, 30000, 0, 0};
    for (int tick = 1; tick < 130000; ++tick) {
        Ormix::Direr::advanceLoadRatio(ratio);
        ASSERT_LE(ratio.countA, 100000u) << tick;
        ASSERT_LE(ratio.countB, 30000u) << tick;
        ASSERT_NE(ratio.countA + ratio.countB, 0u) << "restarted early at tick " << tick;
    }
    Ormix::Direr::advanceLoadRatio(ratio);
    EXPECT_EQ(ratio.countA, 0u);
    EXPECT_EQ(ratio.countB, 0u);
}

bool controllerRegistered(CThreadLoadingController* controller)
{
    return CThreadManager::instance()->containsThreadId(controller->recordedThreadId());
}

TEST(LoadingController, RunsExactlyWhileItsTableHasEntries)
{
    CThreadLoadingController* controller = CThreadLoadingController::instance();
    ASSERT_EQ(CThreadLoadingController::instance(), controller);
    EXPECT_STREQ(controller->nameBuffer(), "ThreadLoadingControl");
    EXPECT_TRUE(controller->hasFinished());

    controller->putRatio(1, 3, 1);
    EXPECT_TRUE(controller->keepRunning()) << "the first ratio starts the thread";
    ASSERT_TRUE(waitUntil([&] { return controllerRegistered(controller); }));
    std::list<ThreadSnapshot> snapshots;
    ASSERT_TRUE(CThreadManager::instance()->collectThreadSnapshots(snapshots));
    EXPECT_EQ(snapshots.front().priority, 1u);
    EXPECT_EQ(snapshots.front().policy, 1u);

    controller->putRatio(2, 2, 3);
    controller->putRatio(1, 1, 1);
    controller->dropRatio(99);
    controller->dropRatio(1);
    EXPECT_TRUE(controller->keepRunning()) << "a ratio is left";
    controller->dropRatio(2);
    EXPECT_TRUE(controller->hasFinished()) << "dropping the last ratio stops the thread and waits for it";
    EXPECT_FALSE(controllerRegistered(controller));

    controller->putRatio(7, 0, 3);
    EXPECT_TRUE(controller->keepRunning()) << "a stopped controller starts again";
    controller->dropRatio(7);
    EXPECT_TRUE(controller->hasFinished());
}

// The last key is dropped while another is put: whichever goes first, the table ends with one entry,
// so the thread must be left looping; then dropping that one must stop it.
TEST(LoadingController, PutBesideTheLastDropLeavesTheThreadRunning)
{
    CThreadLoadingController* controller = CThreadLoadingController::instance();
    ThreadLogCapture quiet(Ormix::Direr::logLevelNone);
    std::minstd_rand random(15);
    int lostStarts = 0;
    int leftRunning = 0;
    const int rounds = 2000;
    for (int round = 0; round < rounds; ++round) {
        controller->putRatio(2, 1, 1);
        std::atomic<bool> ready(false);
        std::atomic<bool> go(false);
        std::thread dropper([&] {
            ready = true;
            while (!go.load()) {
            }
            controller->dropRatio(2);
        });
        while (!ready.load()) {
        }
        const int spin = static_cast<int>(random() % 20000);
        go = true;
        for (volatile int i = 0; i < spin; ++i) {
        }
        controller->putRatio(1, 1, 1);
        dropper.join();
        if (!controller->keepRunning())
            ++lostStarts;
        controller->dropRatio(1);
        if (!controller->hasFinished())
            ++leftRunning;
    }
    EXPECT_EQ(lostStarts, 0) << "rounds of " << rounds << " that left the last ratio without a thread";
    EXPECT_EQ(leftRunning, 0) << "rounds of " << rounds << " that left the thread on an empty table";
}

} // namespace
