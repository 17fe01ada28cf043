/*
 * Eight threads are released together onto the first call of Singleton<SlowObject>::instance(),
 * and the test checks that SlowObject was built once and that each thread received the same
 * pointer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <windows.h>

#include "Singleton.h"

namespace {

std::atomic<int> constructions(0);

// Slow to build, so that threads arriving together all find the holder still empty.
struct SlowObject {
    SlowObject()
    {
        ++constructions;
        Sleep(20);
    }
};

TEST(Singleton, ThreadsMakingTheFirstCallTogetherShareOneObject)
{
    std::atomic<bool> go(false);
    std::vector<SlowObject*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Spinning on go lines the threads up, so that their calls overlap within the 20 ms
            // constructor.
            while (!go.load())
                std::this_thread::yield();
            seen[i] = Ormix::Direr::Singleton<SlowObject>::instance();
        });
    go = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(constructions.load(), 1);
    for (SlowObject* object : seen)
        EXPECT_EQ(object, seen[0]);
    EXPECT_EQ(Ormix::Direr::Singleton<SlowObject>::instance(), seen[0]);
}

} // namespace
