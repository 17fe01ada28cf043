/*
 * Checks the mutex, semaphore, thread-local slot and thread id wrappers, mostly by what a second
 * thread sees of them. The helper threads write plain local variables, and the test reads these
 * after join(), which orders the writes before the reads. Results are compared with the wrappers'
 * own conventions: true or false for the mutex and the slot, 0 or -1 for the semaphore.
 */
#include <chrono>
#include <climits>
#include <thread>

#include <gtest/gtest.h>

#include "direr/direr3/Mutex.h"
#include "direr/direr3/Semaphore.h"
#include "direr/direr3/Thread.h"
#include "direr/direr3/ThreadLocalSlot.h"

#include <windows.h>

namespace {

using namespace Ormix::Direr;

// The mutex lets its owner in again, so the attempt has to come from another thread. An entry that
// succeeds is undone on that same thread, because ownership belongs to it.
bool tryEnterFromAnotherThread(CMutex& mutex)
{
    bool entered = false;
    std::thread other([&] {
        entered = mutex.tryEnter();
        if (entered)
            mutex.leave();
    });
    other.join();
    return entered;
}

TEST(Mutex, IsRecursiveAndHeldUntilTheLastLeave)
{
    CMutex mutex;
    EXPECT_TRUE(mutex.enter());
    EXPECT_TRUE(mutex.enter());
    EXPECT_TRUE(mutex.tryEnter());
    EXPECT_FALSE(tryEnterFromAnotherThread(mutex));
    mutex.leave();
    mutex.leave();
    // Three entries need three leaves: after two of them one entry is still held, and the other
    // thread is refused.
    EXPECT_FALSE(tryEnterFromAnotherThread(mutex));
    EXPECT_TRUE(mutex.leave());
    EXPECT_TRUE(tryEnterFromAnotherThread(mutex));
}

TEST(Mutex, ScopedLockHoldsForItsScope)
{
    CMutex mutex;
    {
        CScopedLock lock(mutex);
        CScopedLock nested(mutex);
        EXPECT_FALSE(tryEnterFromAnotherThread(mutex));
    }
    EXPECT_TRUE(tryEnterFromAnotherThread(mutex));
}

TEST(Semaphore, CountsPostsAndPends)
{
    CSemaphore semaphore(0);
    EXPECT_EQ(semaphore.tryPend(), -1);
    EXPECT_EQ(semaphore.post(), 0);
    EXPECT_EQ(semaphore.tryPend(), 0);
    EXPECT_EQ(semaphore.tryPend(), -1);
    EXPECT_EQ(semaphore.post(), 0);
    // A timeout of 0 only polls: the first call takes the single post, the second finds the count
    // at 0.
    EXPECT_EQ(semaphore.pend(0u), 0);
    EXPECT_EQ(semaphore.pend(0u), -1);

    CSemaphore two(2);
    EXPECT_EQ(two.pend(), 0);
    EXPECT_EQ(two.pend(), 0);
    EXPECT_EQ(two.tryPend(), -1);
}

TEST(Semaphore, TimedWaitRunsOut)
{
    CSemaphore semaphore(0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(semaphore.pend(50u), -1);
    // The bound is 10 ms below the requested 50 to leave room for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST(Semaphore, PendWakesOnAPostFromAnotherThread)
{
    CSemaphore semaphore(0);
    std::thread poster([&] { semaphore.post(); });
    EXPECT_EQ(semaphore.pend(), 0);
    poster.join();
}

TEST(Semaphore, PostAtTheMaximumFailsAndKeepsTheCount)
{
    CSemaphore semaphore(INT_MAX);
    EXPECT_EQ(semaphore.post(), -1);
    // Taking one brings the count to INT_MAX - 1, so exactly one more post fits.
    EXPECT_EQ(semaphore.tryPend(), 0);
    EXPECT_EQ(semaphore.post(), 0);
    EXPECT_EQ(semaphore.post(), -1);
}

TEST(ThreadLocalSlot, EachThreadSeesItsOwnValue)
{
    CThreadLocalSlot slot;
    ASSERT_TRUE(slot.isValid());
    int mine = 0;
    ASSERT_TRUE(slot.set(&mine));

    // Starts non-null, so a nullptr afterwards must have been written by get().
    void* seenByOther = &mine;
    bool gotOnOther = false;
    std::thread other([&] {
        gotOnOther = slot.get(seenByOther);
        int theirs = 0;
        slot.set(&theirs);
    });
    other.join();
    EXPECT_TRUE(gotOnOther);
    EXPECT_EQ(seenByOther, nullptr);

    void* value = nullptr;
    EXPECT_TRUE(slot.get(value));
    EXPECT_EQ(value, &mine);
}

TEST(ThreadIdentity, IsTheSystemsThreadId)
{
    EXPECT_EQ(CThread::queryCurrentThreadId(), GetCurrentThreadId());
    uint32_t other = 0;
    DWORD otherSystemId = 0;
    std::thread thread([&] {
        other = CThread::queryCurrentThreadId();
        otherSystemId = GetCurrentThreadId();
    });
    thread.join();
    EXPECT_EQ(other, otherSystemId);
    EXPECT_NE(other, CThread::queryCurrentThreadId());
}

} // namespace
