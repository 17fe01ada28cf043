#include "render/SFMutex.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(CSFMutex, NestedScopesOnOneThreadDoNotBlock)
{
    CSFMutex mutex;
    {
        CSFAutoMutexLock outer(&mutex);
        CSFAutoMutexLock inner(&mutex);
        mutex.Lock();
        mutex.Unlock();
    }
    // Every entry was left: another thread gets the lock at once.
    std::atomic<bool> entered(false);
    std::thread other([&] {
        CSFAutoMutexLock lock(&mutex);
        entered = true;
    });
    other.join();
    EXPECT_TRUE(entered);
}

TEST(CSFMutex, ExcludesOtherThreadsUntilTheScopeEnds)
{
    CSFMutex mutex;
    std::atomic<bool> entered(false);
    std::thread other;
    {
        CSFAutoMutexLock lock(&mutex);
        other = std::thread([&] {
            CSFAutoMutexLock inner(&mutex);
            entered = true;
        });
        Sleep(100);
        EXPECT_FALSE(entered);
    }
    other.join();
    EXPECT_TRUE(entered);
}

TEST(CSFAutoMutexLock, EarlyUnlockIsNotRepeatedAtScopeEnd)
{
    CSFMutex mutex;
    {
        CSFAutoMutexLock lock(&mutex);
        lock.Unlock();
    }
    // Had the destructor left the section a second time, its count would be broken and the
    // other thread would find it in a bad state.
    std::atomic<bool> entered(false);
    std::thread other([&] {
        CSFAutoMutexLock lock(&mutex);
        entered = true;
    });
    other.join();
    EXPECT_TRUE(entered);
}

} // namespace
