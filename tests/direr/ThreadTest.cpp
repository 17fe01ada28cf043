/*
 * Runs CThread through its life: start, cancel, destroy, terminate, restart and destruction, along
 * with priorities, names, load and watchdogs. Most cases use FunctionThread, whose body is a
 * lambda or pollUntilStopped, and wait for hasFinished() or waitRegistered() before checking,
 * since bodies run on their own time. Lambdas capture locals by reference, so a body must be over
 * before its test returns. Log lines are compared whole, including source line numbers and the
 * object's address. One case needs a process of its own and starts this same executable again for
 * it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <memory>

#include "direr/direr3/Thread.h"
#include "direr/direr3/ThreadManager.h"
#include "direr/direr3/Time.h"

#include "ChildProcess.h"
#include "ThreadTestSupport.h"

using Ormix::Direr::CThread;
using Ormix::Direr::CThreadManager;
using Ormix::Direr::CTime;
using namespace ThreadTests;

namespace {

struct PriorityCase {
    int priority;
    int policy;
    int windowsPriority;
};

TEST(Thread, PriorityAndPolicyGiveTheWindowsThreadPriority)
{
    // The pairs stand on both sides of each step: 5 and 6, 59 and 60, 63 and 64, 68 and 69, 72 and
    // 73, 126 and 127. Values below 1 act like 1 and values above 127 like 127. Policy 1 gives 15,
    // the time-critical priority, whatever number comes with it; policy 2 gives the same as policy
    // 0 at 64.
    const PriorityCase cases[] = {
        {1, 0, 15},   {5, 0, 15},   {6, 0, 2},    {59, 0, 2},   {60, 0, 1},        {63, 0, 1},
        {64, 0, 0},   {68, 0, 0},   {69, 0, -1},  {72, 0, -1},  {73, 0, -2},       {126, 0, -2},
        {127, 0, -15}, {0, 0, 15},  {-5, 0, 15},  {200, 0, -15}, {INT_MAX, 0, -15}, {INT_MIN, 0, 15},
        {1, 1, 15},   {64, 1, 15},  {127, 1, 15}, {200, 1, 15}, {64, 2, 0},
    };
    for (const PriorityCase& c : cases) {
        // Windows has no thread priority of INT_MIN, so a body that never ran cannot match an
        // expected value.
        std::atomic<int> seen(INT_MIN);
        FunctionThread thread("priority", [&](FunctionThread&) { seen = GetThreadPriority(GetCurrentThread()); },
                              c.priority, c.policy);
        ASSERT_TRUE(thread.createThread());
        // The body writes to seen by reference, so it has to be over before this iteration's
        // variables go.
        ASSERT_TRUE(waitUntil([&] { return thread.hasFinished(); }));
        EXPECT_EQ(seen.load(), c.windowsPriority) << "priority " << c.priority << " policy " << c.policy;
    }
}

TEST(Thread, NamesKeepThirtyOneCharactersAndNullGivesNonamed)
{
    // The first 31 of these 40 characters are the 26 letters and the digits 0 to 4.
    const std::string forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const struct {
        const char* given;
        std::string kept;
    } cases[] = {{forty.c_str(), forty.substr(0, 31)}, {nullptr, "Nonamed"}, {"", ""}, {"worker", "worker"}};
    for (const auto& c : cases) {
        // Construction and renaming must treat a name alike. Null is replaced by a default name,
        // while an empty string is kept as an empty name.
        FunctionThread constructed(c.given, pollUntilStopped);
        EXPECT_EQ(std::string(constructed.nameBuffer()), c.kept);
        FunctionThread renamed("old", pollUntilStopped);
        renamed.assignName(c.given);
        EXPECT_EQ(std::string(renamed.nameBuffer()), c.kept);
    }
}

struct RefusalCase {
    const char* what;
    // Whether the thread is started before the call under test.
    bool startFirst;
    std::function<bool(FunctionThread&)> call;
    // (level, function, line, format with the object's address and name)
    std::vector<std::tuple<const char*, const char*, int, const char*>> lines;
};

TEST(Thread, RefusalsReturnFalseWithTheirLine)
{
    const char* const create = "Ormix::Direr::CThread::createThread";
    const char* const destroy = "Ormix::Direr::CThread::destroyThread";
    const char* const exited = "this:%p CThread::DestroyThread() thread:%s has exited!\n";
    // The second destroy of "destroy twice" is reached only if the first one succeeds, since &&
    // would otherwise skip it. A terminate on a thread never started gives two lines, because it
    // first goes through destroyThread() and logs that refusal, then finds no handle to terminate.
    const RefusalCase cases[] = {
        {"second start", true, [](FunctionThread& t) { return t.createThread(); },
         {{"warn", create, 271, "this:%p CThread::CreateThread() thread:%s is still running!\n"}}},
        {"destroy before a start", false, [](FunctionThread& t) { return t.destroyThread(); },
         {{"warn", destroy, 616, exited}}},
        {"destroy twice", true, [](FunctionThread& t) { return t.destroyThread() && t.destroyThread(); },
         {{"warn", destroy, 606, "this:%p CThread::DestroyThread() thread:%s has been destroyed!\n"}}},
        {"cancel idle", false, [](FunctionThread& t) { return t.cancelThread(); },
         {{"warn", "Ormix::Direr::CThread::cancelThread", 696, "this:%p CThread::cancelThread() thread:%s not exist!\n"}}},
        {"terminate never started", false, [](FunctionThread& t) { return t.terminateThread(); },
         {{"warn", destroy, 616, exited},
          {"error", "Ormix::Direr::CThread::terminateThread", 667, "this:%p handle is null, can't be terminated\n"}}},
    };
    for (const RefusalCase& c : cases) {
        FunctionThread thread("refused", pollUntilStopped);
        if (c.startFirst) {
            ASSERT_TRUE(thread.createThread()) << c.what;
        }
        std::vector<std::string> expected;
        for (const auto& line : c.lines) {
            // The log prints this from inside CThread, so the address is taken of the CThread
            // part, which need not equal the address of the whole object.
            const std::string message =
                formatText(std::get<3>(line), static_cast<void*>(static_cast<CThread*>(&thread)), "refused");
            expected.push_back(threadLine(std::get<0>(line), std::get<1>(line), std::get<2>(line), message));
        }
        // Capturing begins after the start, so that only lines of the refused call are compared.
        ThreadLogCapture capture;
        EXPECT_FALSE(c.call(thread)) << c.what;
        EXPECT_EQ(capture.lines(), expected) << c.what;
    }
}

TEST(Thread, CancelledRunEndsAndTheNextStartReplacesItsHandle)
{
    std::atomic<int> runs(0);
    FunctionThread thread("again", [&](FunctionThread& self) {
        ++runs;
        pollUntilStopped(self);
    });
    // Before the first start the recorded id is the largest 32-bit value.
    EXPECT_EQ(thread.recordedThreadId(), 4294967295u);
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(thread.waitRegistered());
    EXPECT_TRUE(thread.cancelThread());
    // cancelThread() only asks the body to stop, so its end has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return thread.hasFinished(); }));
    // The finished run's handle is still open and part of this count. The second start closes it
    // and opens a new one, which leaves the number unchanged.
    const DWORD handlesAfterFirstRun = handleCount();

    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(thread.waitRegistered());
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(handleCount(), handlesAfterFirstRun) << "the first run's handle is closed by the second start";
    EXPECT_TRUE(thread.destroyThread());
    // Checked without waiting, unlike after the cancel above: the body must be over when
    // destroyThread() returns.
    EXPECT_TRUE(thread.hasFinished()) << "destroyThread waits for the body's end";
}

// A start on another thread closes the handle that destroyThread is waiting on; the wait must still
// last until the stopped body has ended.
TEST(Thread, DestroyKeepsWaitingWhileAnotherThreadRestartsTheObject)
{
    std::atomic<int> runs(0);
    std::atomic<bool> firstRunEnded(false);
    FunctionThread thread("restarted", [&](FunctionThread& self) {
        const int run = ++runs;
        pollUntilStopped(self);
        // Only the first run lingers, so that the destroy has something to wait for; the second
        // run ends as soon as it is stopped.
        if (run == 1) {
            Sleep(300);
            firstRunEnded = true;
        }
    });
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(thread.waitRegistered());

    std::atomic<bool> endedWhenDestroyReturned(false);
    std::atomic<bool> restarted(false);
    std::vector<std::function<void()>> tasks;
    tasks.emplace_back([&] {
        EXPECT_TRUE(thread.destroyThread());
        // Copied straight after the return, because the flag would turn true a little later even
        // if the wait had been cut short.
        endedWhenDestroyReturned = firstRunEnded.load();
    });
    tasks.emplace_back([&] {
        // keepRunning() turns false once the destroy has asked for the stop. The 50 ms then let it
        // reach its wait, and the restart falls well inside the 300 ms for which the first body
        // still sleeps.
        waitUntil([&] { return !thread.keepRunning(); });
        Sleep(50);
        restarted = thread.createThread();
    });
    runConcurrently(tasks, 10000);
    EXPECT_TRUE(restarted.load());
    EXPECT_TRUE(endedWhenDestroyReturned.load());
    // Ends the second run, whose body refers to locals of this test.
    EXPECT_TRUE(thread.destroyThread());
}

TEST(Thread, DestroyFromInsideTheBodyReturnsAtOnceAndStopsTheLoop)
{
    // The -1 tells a body that never got this far from one that stored false or true.
    std::atomic<int> result(-1);
    std::atomic<int> keptRunning(-1);
    std::atomic<uint32_t> ownId(0);
    FunctionThread thread("self", [&](FunctionThread& self) {
        ownId = GetCurrentThreadId();
        // A thread that waited here for its own end would wait for ever, so the call must return
        // true without waiting and leave the stop request behind.
        result = self.destroyThread();
        keptRunning = self.keepRunning();
    });
    ASSERT_TRUE(thread.createThread());
    ASSERT_TRUE(waitUntil([&] { return thread.hasFinished(); }));
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(keptRunning.load(), 0);
    EXPECT_EQ(thread.recordedThreadId(), ownId.load());
}

TEST(Thread, TerminateTakesTheRecordOutOfTheRegistry)
{
    FunctionThread looping("looping", pollUntilStopped);
    ASSERT_TRUE(looping.createThread());
    ASSERT_TRUE(looping.waitRegistered());
    EXPECT_TRUE(looping.terminateThread());
    EXPECT_TRUE(looping.hasFinished());
    // The terminated body cannot take its record out, so terminateThread() has to; the id stays
    // readable in the object.
    EXPECT_FALSE(CThreadManager::instance()->containsThreadId(looping.recordedThreadId()));

    // A body that ends itself by force never reaches its own clean-up.
    std::atomic<bool> survived(false);
    FunctionThread killer("killer", [&](FunctionThread& self) {
        // The call must not return, so the line after it is the proof: survived stays false.
        self.terminateThread();
        survived = true;
    });
    ASSERT_TRUE(killer.createThread());
    ASSERT_TRUE(waitUntil([&] { return killer.hasFinished(); }));
    EXPECT_FALSE(CThreadManager::instance()->containsThreadId(killer.recordedThreadId()));
    EXPECT_FALSE(survived.load());
}

// Run in a process of its own by the case below: a forced end that catches a thread on its way out
// of the system (after its body, in the runtime's and the loader's thread exit) leaves their locks
// held, and the next thread start or the process's exit waits for ever.
TEST(ThreadChild, DISABLED_TerminateRounds)
{
    // Whether a forced end meets a thread on its way out is a matter of timing, and many rounds
    // give it many chances.
    for (int round = 0; round < 500; ++round) {
        FunctionThread looping("looping", pollUntilStopped);
        ASSERT_TRUE(looping.createThread());
        ASSERT_TRUE(looping.waitRegistered());
        ASSERT_TRUE(looping.terminateThread()) << "round " << round;
    }
}

TEST(Thread, TerminateAfterTheBodyHasEndedLeavesTheProcessWhole)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof(self));
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    const std::string output = std::string(temp) + "direr_terminate_" + std::to_string(GetCurrentProcessId()) + ".txt";
    DWORD exitCode = 0;
    // The path is quoted because it may contain spaces. The filter picks the one disabled test,
    // which ordinary runs leave out, and the time limit turns a hang in the child into a failure
    // here.
    ASSERT_TRUE(TestSupport::runWithOutputToFile(std::string("\"") + self +
                                                     "\" --gtest_also_run_disabled_tests"
                                                     " --gtest_filter=ThreadChild.DISABLED_TerminateRounds",
                                                 "", output, 30000, exitCode));
    EXPECT_EQ(exitCode, 0u) << (exitCode == TestSupport::endedAtTimeLimit ? "hung; " : "")
                            << TestSupport::readWholeFile(output);
    // Deleted only after the check, whose failure message reads the child's output from it.
    DeleteFileA(output.c_str());
}

// Terminating goes through a handle of its own: the record's handle stays the object's to close, and
// a handle of the caller's made after the terminate (which may take a freed value) survives the object.
TEST(Thread, TerminateLeavesTheCallersLaterHandlesOpen)
{
    // Declared outside the block so that the event outlives the thread object.
    HANDLE event = nullptr;
    {
        FunctionThread looping("looping", pollUntilStopped);
        ASSERT_TRUE(looping.createThread());
        ASSERT_TRUE(looping.waitRegistered());
        ASSERT_TRUE(looping.terminateThread());
        event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_NE(event, nullptr);
    }
    // SetEvent() fails on a closed handle, which would show that the object had closed a value
    // that now belongs to the event.
    EXPECT_TRUE(SetEvent(event)) << "the thread object's destruction closed the caller's event";
    CloseHandle(event);
}

TEST(Thread, BodyTracesItsEnterAndLeave)
{
    const char* const body = "`anonymous-namespace'::InternalThreadBody";
    const struct {
        int priority;
        int policy;
        const char* prior;
    } cases[] = {{64, 0, "N64"}, {1, 1, "R1"}};
    // The trace shows policy and priority in one word: policy 0 with 64 reads N64, policy 1 with 1
    // reads R1.
    for (const auto& c : cases) {
        FunctionThread thread("traced", [](FunctionThread&) {}, c.priority, c.policy);
        std::vector<std::string> lines;
        {
            ThreadLogCapture capture(Ormix::Direr::logLevelTrace);
            ASSERT_TRUE(thread.createThread());
            ASSERT_TRUE(waitUntil([&] { return thread.hasFinished(); }));
            lines = capture.lines();
        }
        const int id = static_cast<int>(thread.recordedThreadId());
        ASSERT_EQ(lines.size(), 2u);
        const std::string enter =
            threadLine("trace", body, 115, formatText("ThreadBody Enter name:traced, id:%d, prior:%s, stack:", id, c.prior));
        // Only the beginning is compared, because what follows "stack:" differs from run to run.
        EXPECT_EQ(lines[0].substr(0, enter.size()), enter);
        EXPECT_EQ(lines[1], threadLine("trace", body, 117, formatText("ThreadBody leave name:traced, id:%d \n", id)));
    }
}

TEST(Thread, DestructorWaitsForALingeringBodyAndReportsEveryHundredWaits)
{
    // A plain CThread subclass, so that nothing but the destructor itself waits.
    struct Lingering : CThread {
        Lingering() : CThread("lingering", 64, 0, 0) {}
        void runBody() override
        {
            entered = true;
            // Long enough for the destructor to get through a hundred waits in what remains after
            // the cancel; a shorter sleep could end before the expected line is logged.
            Sleep(400);
        }
        std::atomic<bool> entered{false};
    };
    std::vector<std::string> lines;
    std::string expected;
    {
        ThreadLogCapture capture(Ormix::Direr::logLevelTrace);
        std::unique_ptr<Lingering> thread(new Lingering);
        // Built while the object still exists, since the line contains its address.
        expected = threadLine("trace", "Ormix::Direr::CThread::~CThread", 229,
                              formatText("this:%p CThread::~CThread:lingering wait for thread over, times:100\n",
                                         static_cast<void*>(static_cast<CThread*>(thread.get()))));
        ASSERT_TRUE(thread->createThread());
        // Only a body already inside runBody may outlive the subclass part.
        ASSERT_TRUE(waitUntil([&] { return thread->entered.load(); }));
        // A cancel does not wait, so the destructor finds the body still asleep and has to do the
        // waiting.
        ASSERT_TRUE(thread->cancelThread());
        thread.reset();
        lines = capture.lines();
    }
    // Searched for among the captured lines, because at trace level the body's own lines are there
    // too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

TEST(Thread, LoadAcceptsOneToAHundredPercent)
{
    // Both ends of the range are accepted: 1 and 100 log nothing, while 0 and 101 each give one
    // error line.
    const struct {
        int percent;
        bool logged;
    } cases[] = {{0, true}, {101, true}, {-3, true}, {1, false}, {100, false}, {50, false}};
    for (const auto& c : cases) {
        ThreadLogCapture capture;
        CThread::load(c.percent);
        std::vector<std::string> expected;
        if (c.logged)
            expected.push_back(threadLine("error", "Ormix::Direr::CThread::load", 986,
                                          formatText("thread load percent:%d is invalid!\n", c.percent)));
        EXPECT_EQ(capture.lines(), expected) << c.percent;
    }
}

TEST(Thread, WatchdogArming)
{
    // A timeout of -5 sets a deadline 5 ms back, and with a clock at 3, say, that would fall below
    // zero.
    ASSERT_GT(CTime::getElapsedMilliseconds(), 5u);
    FunctionThread thread("armed", pollUntilStopped);
    EXPECT_FALSE(thread.watchdogExpired()) << "no watchdog at construction";
    thread.armWatchdog(-5);
    EXPECT_TRUE(thread.watchdogExpired());
    thread.armWatchdog(0);
    EXPECT_FALSE(thread.watchdogExpired()) << "0 clears the deadline";
    thread.armWatchdog(60000);
    EXPECT_FALSE(thread.watchdogExpired());
    thread.armWatchdogFrom(10, 0);
    EXPECT_TRUE(thread.watchdogExpired());
    thread.armWatchdogFrom(0, 0);
    EXPECT_FALSE(thread.watchdogExpired());

    // An expired deadline is set before the start, so that the check after it can tell whether the
    // start cleared it.
    thread.armWatchdog(-5);
    ASSERT_TRUE(thread.createThread());
    EXPECT_FALSE(thread.watchdogExpired()) << "each start clears the deadline";
    EXPECT_TRUE(thread.destroyThread());
}

} // namespace
