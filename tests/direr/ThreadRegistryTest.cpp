/*
 * Starts threads and compares what CThreadManager tells about them, as snapshots, name lookups and
 * the dumped text table, with values and lines built by the helpers here. The registry is shared
 * by the whole process, so a test that expects an empty or exact list needs the threads of earlier
 * tests to be gone. Rows come newest first, which is why threads are started one at a time, each
 * registered before the next. The watchdog tests set deadlines in the past instead of sleeping
 * until one runs out.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "direr/direr3/Thread.h"
#include "direr/direr3/ThreadManager.h"
#include "direr/direr3/Time.h"

#include "ThreadTestSupport.h"

using Ormix::Direr::CThread;
using Ormix::Direr::CThreadManager;
using Ormix::Direr::CTime;
using Ormix::Direr::DirerString;
using Ormix::Direr::ThreadSnapshot;
using namespace ThreadTests;

namespace {

const char* const dumpFunction = "Ormix::Direr::ThreadManagerInternal::dumpThreads";

// The numbers 1123 to 1125 are source line numbers that belong to the expected log lines, so these
// rows are tied to where dumpThreads logs them.
std::vector<std::string> tableHead()
{
    return {threadLine("info", dumpFunction, 1123, "Threads:\n"),
            threadLine("info", dumpFunction, 1124, "               Name            TID  Prior State\n"),
            threadLine("info", dumpFunction, 1125, std::string(55, '_') + "\n")};
}

// The id is formatted as signed, unlike in threadRow(), so that an unmarked main thread shows as
// -1. Priority 64 and state Normal are fixed for this row.
std::string mainLine(int id)
{
    return threadLine("info", dumpFunction, 1128, formatText("%24s   %8d  %3d  %s\n", "Main", id, 64, "Normal"));
}

std::string threadRow(const char* name, uint32_t id, unsigned priority, const char* state)
{
    return threadLine("info", dumpFunction, 1137, formatText("%24s   %8u  %3u  %s\n", name, id, priority, state));
}

std::vector<std::string> dumpedTable()
{
    ThreadLogCapture capture;
    CThreadManager::instance()->dumpThreads();
    return capture.lines();
}

// Waiting for the registration gives successive calls a known order in the registry. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value.
std::unique_ptr<FunctionThread> startPolling(const char* name, int priority = 64)
{
    std::unique_ptr<FunctionThread> thread(new FunctionThread(name, pollUntilStopped, priority));
    EXPECT_TRUE(thread->createThread());
    EXPECT_TRUE(thread->waitRegistered());
    return thread;
}

TEST(ThreadRegistry, EmptyTableShowsTheMainLineOnlyWithMinusOneBeforeItIsMarked)
{
    // This first dump has to come before markMainThread(), which replaces the -1 for good as far
    // as this test goes.
    std::vector<std::string> expected = tableHead();
    expected.push_back(mainLine(-1));
    expected.push_back(threadLine("info", dumpFunction, 1141, "\n"));
    EXPECT_EQ(dumpedTable(), expected);

    CThreadManager::instance()->markMainThread();
    // Index 3 is the main row: the three head lines stand before it.
    expected[3] = mainLine(static_cast<int>(GetCurrentThreadId()));
    EXPECT_EQ(dumpedTable(), expected);
}

TEST(ThreadRegistry, ListsRunningThreadsNewestFirst)
{
    CThreadManager* manager = CThreadManager::instance();
    auto first = startPolling("first");
    auto second = startPolling("second", 200);
    auto third = startPolling("third", 1);

    // The list starts with one marked entry, id 7, to show that collecting adds to the list and
    // does not clear it.
    std::list<ThreadSnapshot> snapshots(1);
    snapshots.front().threadId = 7;
    ASSERT_TRUE(manager->collectThreadSnapshots(snapshots));
    ASSERT_EQ(snapshots.size(), 4u);
    EXPECT_EQ(snapshots.front().threadId, 7u) << "snapshots are appended behind what out held";
    snapshots.pop_front();
    const FunctionThread* newestFirst[] = {third.get(), second.get(), first.get()};
    // The second thread asked for 200 and is listed with 72, which is 200 - 128, while 1 and 64
    // are listed as given.
    const unsigned priorities[] = {1, 72, 64};
    int index = 0;
    for (const ThreadSnapshot& snapshot : snapshots) {
        EXPECT_STREQ(snapshot.name, newestFirst[index]->nameBuffer());
        EXPECT_EQ(snapshot.threadId, newestFirst[index]->recordedThreadId());
        EXPECT_EQ(snapshot.stackSize, 0u);
        EXPECT_EQ(snapshot.priority, priorities[index]);
        EXPECT_EQ(snapshot.policy, 0u);
        EXPECT_EQ(snapshot.timedOut, 0u);
        ++index;
    }

    std::vector<std::string> table = dumpedTable();
    // Eight lines: three of head, the main row, three thread rows and the closing empty line.
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[4], threadRow("third", third->recordedThreadId(), 1, "Normal"));
    EXPECT_EQ(table[5], threadRow("second", second->recordedThreadId(), 72, "Normal"));
    EXPECT_EQ(table[6], threadRow("first", first->recordedThreadId(), 64, "Normal"));

    DirerString name("untouched");
    EXPECT_TRUE(manager->nameForThreadId(second->recordedThreadId(), name));
    EXPECT_EQ(std::string(name.c_str()), "second");
    EXPECT_TRUE(manager->containsThreadId(first->recordedThreadId()));
}

// The test's own thread is never registered; it is looked up in an empty registry and beside a
// registered thread.
TEST(ThreadRegistry, UnknownIdsLeaveTheirOutArgumentsAlone)
{
    CThreadManager* manager = CThreadManager::instance();
    std::list<ThreadSnapshot> snapshots;
    EXPECT_FALSE(manager->collectThreadSnapshots(snapshots));
    EXPECT_TRUE(snapshots.empty());

    // The same checks run on both registries, because a lookup that walks past a foreign record
    // could go wrong where one on an empty list does not.
    const auto unknownIdIsNotFound = [manager](const char* registry) {
        SCOPED_TRACE(registry);
        const uint32_t ownId = GetCurrentThreadId();
        DirerString name("kept");
        EXPECT_FALSE(manager->nameForThreadId(ownId, name));
        EXPECT_EQ(std::string(name.c_str()), "kept");
        EXPECT_FALSE(manager->containsThreadId(ownId));

        // Unlike nameForThreadId(), which leaves its argument alone when it finds nothing,
        // expiredWatchdogNames() empties the string even when it returns false.
        DirerString names("stale");
        EXPECT_FALSE(manager->expiredWatchdogNames(names));
        EXPECT_TRUE(names.empty());
        EXPECT_FALSE(CThread::armCurrentThreadWatchdog(10)) << "the test's own thread is not registered";
    };
    unknownIdIsNotFound("empty registry");

    FunctionThread other("registered", pollUntilStopped);
    ASSERT_TRUE(other.createThread());
    ASSERT_TRUE(other.waitRegistered());
    unknownIdIsNotFound("one thread registered");
    other.destroyThread();
}

TEST(ThreadRegistry, RunEndTakesTheRecordOut)
{
    FunctionThread thread("brief", [](FunctionThread&) {});
    ASSERT_TRUE(thread.createThread());
    // The body returns at once, so the record has to disappear without any stop request; the
    // recorded id remains readable and is used for the lookup.
    ASSERT_TRUE(waitUntil([&] { return thread.hasFinished(); }));
    EXPECT_FALSE(CThreadManager::instance()->containsThreadId(thread.recordedThreadId()));
    std::list<ThreadSnapshot> snapshots;
    EXPECT_FALSE(CThreadManager::instance()->collectThreadSnapshots(snapshots));
}

// The clock moves on its own, so each check is kept only when it did not tick across it.
TEST(ThreadRegistry, WatchdogTimesOutOnlyAfterItsDeadline)
{
    auto thread = startPolling("watched");
    CThreadManager* manager = CThreadManager::instance();
    bool checkedAtDeadline = false;
    for (int attempt = 0; attempt < 100 && !checkedAtDeadline; ++attempt) {
        const uint64_t now = CTime::getElapsedMilliseconds();
        // The deadline falls exactly on now: with a clock at 1000 it is 999 + 1 = 1000. A watchdog
        // counts as expired only once the clock has passed its deadline, so all three views must
        // still say no.
        thread->armWatchdogFrom(1, now - 1);
        const bool expired = thread->watchdogExpired();
        std::list<ThreadSnapshot> snapshots;
        manager->collectThreadSnapshots(snapshots);
        DirerString names;
        const bool listed = manager->expiredWatchdogNames(names);
        // If the clock moved during the checks, their results prove nothing about the exact
        // deadline and are dropped. The test fails if none of 100 attempts fits into one tick.
        if (CTime::getElapsedMilliseconds() != now)
            continue;
        EXPECT_FALSE(expired);
        EXPECT_EQ(snapshots.front().timedOut, 0u);
        EXPECT_FALSE(listed);
        checkedAtDeadline = true;
    }
    EXPECT_TRUE(checkedAtDeadline);

    // A timeout of -1 puts the deadline 1 ms before the current time, so it has passed however the
    // clock ticks.
    thread->armWatchdogFrom(-1, CTime::getElapsedMilliseconds());
    EXPECT_TRUE(thread->watchdogExpired());
    std::list<ThreadSnapshot> snapshots;
    ASSERT_TRUE(manager->collectThreadSnapshots(snapshots));
    EXPECT_EQ(snapshots.front().timedOut, 1u);
}

TEST(ThreadRegistry, ExpiredWatchdogNamesJoinEveryTimedOutThreadNewestFirst)
{
    auto disk = startPolling("disk");
    // A negative timeout has expired as soon as it is set, while the 60 seconds given to idle
    // cannot run out during the test.
    disk->armWatchdog(-5);
    auto idle = startPolling("idle");
    idle->armWatchdog(60000);
    bool armedItself = false;
    FunctionThread net("net", [&](FunctionThread& self) {
        armedItself = CThread::armCurrentThreadWatchdog(-5);
        pollUntilStopped(self);
    });
    ASSERT_TRUE(net.createThread());
    ASSERT_TRUE(net.waitRegistered());
    // Registration can be seen before the body has armed its watchdog, so the test waits for the
    // expiry itself.
    ASSERT_TRUE(waitUntil([&] { return net.watchdogExpired(); }));
    EXPECT_TRUE(armedItself);

    // The old content must be replaced, not added to. The idle thread, registered between the
    // other two, must be missing from the result.
    DirerString names("previous");
    EXPECT_TRUE(CThreadManager::instance()->expiredWatchdogNames(names));
    EXPECT_EQ(std::string(names.c_str()),
              formatText("net(%d)disk(%d)", static_cast<int>(net.recordedThreadId()),
                         static_cast<int>(disk->recordedThreadId())));

    std::vector<std::string> table = dumpedTable();
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[4], threadRow("net", net.recordedThreadId(), 64, "Timeout"));
    EXPECT_EQ(table[5], threadRow("idle", idle->recordedThreadId(), 64, "Normal"));
    EXPECT_EQ(table[6], threadRow("disk", disk->recordedThreadId(), 64, "Timeout"));
}

} // namespace
