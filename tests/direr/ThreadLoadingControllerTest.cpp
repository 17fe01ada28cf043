#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <list>
#include <string>
#include <thread>

#include "direr/direr3/ThreadLoadingController.h"
#include "direr/direr3/ThreadManager.h"

#include "LoadRatioStep.h"
#include "TableDecisionHook.h"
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

// Holds a drop that found the table empty until a put has decided too, or 100 ms have passed.
std::atomic<bool> putDecided(false);
std::atomic<bool> dropHeld(false);

void holdTheDropForThePut(bool tableHasEntries)
{
    if (tableHasEntries) {
        putDecided = true;
        return;
    }
    dropHeld = true;
    waitUntil([] { return putDecided.load(); }, 100);
}

// The last key is dropped while another is put, the put deciding while the drop is held between its
// decision and stopping the thread. The table ends with one entry, so the thread must be left looping
// (the put must wait for the drop and start the thread again); then dropping that one must stop it.
TEST(LoadingController, PutBesideTheLastDropLeavesTheThreadRunning)
{
    CThreadLoadingController* controller = CThreadLoadingController::instance();
    ThreadLogCapture quiet(Ormix::Direr::logLevelNone);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        controller->putRatio(2, 1, 1);
        putDecided = false;
        dropHeld = false;
        const Ormix::Direr::TableDecisionHook previous = Ormix::Direr::replaceTableDecisionHook(holdTheDropForThePut);
        std::thread dropper([&] { controller->dropRatio(2); });
        ASSERT_TRUE(waitUntil([] { return dropHeld.load(); }));
        controller->putRatio(1, 1, 1);
        dropper.join();
        Ormix::Direr::replaceTableDecisionHook(previous);
        EXPECT_TRUE(controller->keepRunning()) << "the last ratio was left without a thread";
        controller->dropRatio(1);
        EXPECT_TRUE(controller->hasFinished()) << "the thread was left running on an empty table";
    }
}

// Holds the first decision until a drop of the last key has had time to take it out of the table
// and wait for the switch, then puts key 2 on the holding thread (the switch lock is recursive), whose
// decision comes before the drop's. However late the drop comes, the table ends with key 2 alone.
// Decisions are made one at a time under the switch, so keyAdded needs no lock.
std::atomic<bool> dropperStarted(false);
std::atomic<bool> decisionHeld(false);
bool keyAdded = false;

void putAnotherKeyBeforeTheDrop(bool)
{
    if (keyAdded)
        return;
    keyAdded = true;
    decisionHeld = true;
    waitUntil([] { return dropperStarted.load(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CThreadLoadingController::instance()->putRatio(2, 1, 1);
}

// A drop that waits for the switch while the table gains a key again must decide from the table it
// finds once it has the switch, not from the empty one it left: the thread keeps looping for key 2.
TEST(LoadingController, DropWaitingForTheSwitchDecidesFromTheTableItFinds)
{
    CThreadLoadingController* controller = CThreadLoadingController::instance();
    ThreadLogCapture quiet(Ormix::Direr::logLevelNone);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        controller->putRatio(1, 1, 1);
        dropperStarted = false;
        decisionHeld = false;
        keyAdded = false;
        const Ormix::Direr::TableDecisionHook previous =
            Ormix::Direr::replaceTableDecisionHook(putAnotherKeyBeforeTheDrop);
        std::thread holder([&] { controller->putRatio(1, 2, 1); });
        ASSERT_TRUE(waitUntil([] { return decisionHeld.load(); }));
        std::thread dropper([&] {
            dropperStarted = true;
            controller->dropRatio(1);
        });
        holder.join();
        dropper.join();
        Ormix::Direr::replaceTableDecisionHook(previous);
        EXPECT_TRUE(controller->keepRunning()) << "key 2 was left without a thread";
        controller->dropRatio(2);
        EXPECT_TRUE(controller->hasFinished()) << "the thread was left running on an empty table";
    }
}

} // namespace
