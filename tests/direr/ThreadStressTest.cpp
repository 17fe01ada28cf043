/*
 * Four workers start and stop 32 shared thread objects for 50 rounds while a fifth task keeps
 * reading the registry through its listing, lookup and dump calls. During the race only the
 * successful starts are counted. The verdict comes afterwards: no record left, as many handles as
 * before, and 32 * 50 = 1600 starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"
#include "direr/direr3/ThreadManager.h"

#include "ThreadTestSupport.h"

using Ormix::Direr::CThread;
using Ormix::Direr::CThreadManager;
using Ormix::Direr::DirerString;
using Ormix::Direr::ThreadSnapshot;
using namespace ThreadTests;

namespace {

enum {
    objectCount = 32,
    workerCount = 4,
    roundCount = 50,
};

// The deadline has passed from the start, so the lister's expiredWatchdogNames() has names to
// gather and not just an empty result.
void armedPolling(FunctionThread& self)
{
    CThread::armCurrentThreadWatchdog(-1);
    pollUntilStopped(self);
}

// Each object is started and stopped by its own worker, only that worker starts it, so every start
// must succeed; the next worker stops it as well, by destroy or cancel, while a lister walks the
// registry: the record locks, the registry lock and the handles all see contention.
TEST(ThreadStress, StartsAndStopsFromSeveralThreadsWhileTheRegistryIsListed)
{
    {
        // One complete run before the handles are counted, so that handles opened once for the
        // first thread do not look like leaks.
        FunctionThread warmUp("warm-up", [](FunctionThread&) {});
        ASSERT_TRUE(warmUp.createThread());
        ASSERT_TRUE(waitUntil([&] { return warmUp.hasFinished(); }));
    }
    const DWORD handlesBefore = handleCount();
    const int savedLevel = Ormix::Direr::getLogLevel();
    // The refused requests of the race log warnings; only errors are of interest here.
    Ormix::Direr::setLogLevel(Ormix::Direr::logLevelError);

    std::vector<std::unique_ptr<FunctionThread>> objects;
    for (int i = 0; i < objectCount; ++i) {
        char name[32];
        snprintf(name, sizeof(name), "stress-%02d", i);
        objects.emplace_back(new FunctionThread(name, armedPolling));
    }

    std::atomic<int> workersLeft(workerCount);
    std::atomic<int> starts(0);
    std::vector<std::function<void()>> tasks;
    for (int worker = 0; worker < workerCount; ++worker) {
        tasks.emplace_back([&, worker] {
            for (int round = 0; round < roundCount; ++round) {
                // The stride gives each worker 8 objects of its own: worker 1 has 1, 5, 9 and so
                // on up to 29.
                for (int i = worker; i < objectCount; i += workerCount) {
                    if (objects[i]->createThread())
                        ++starts;
                }
                // These belong to the next worker, with worker 3 wrapping round to worker 0. The
                // kinds of stop swap each round, so destroy and cancel meet on the same object in
                // both roles.
                for (int i = (worker + 1) % workerCount; i < objectCount; i += workerCount) {
                    if (round % 2 == 0)
                        objects[i]->destroyThread();
                    else
                        objects[i]->cancelThread();
                }
                for (int i = worker; i < objectCount; i += workerCount) {
                    if (round % 2 == 0)
                        objects[i]->cancelThread();
                    else
                        objects[i]->destroyThread();
                }
            }
            --workersLeft;
        });
    }
    std::atomic<int> listings(0);
    tasks.emplace_back([&] {
        CThreadManager* manager = CThreadManager::instance();
        while (workersLeft > 0) {
            std::list<ThreadSnapshot> snapshots;
            if (manager->collectThreadSnapshots(snapshots)) {
                // The thread may be gone by now, so the lookup's result is ignored. back() needs
                // the non-empty list that a true result stands for.
                DirerString name;
                manager->nameForThreadId(snapshots.back().threadId, name);
            }
            DirerString expired;
            manager->expiredWatchdogNames(expired);
            manager->dumpThreads();
            ++listings;
        }
    });

    runConcurrently(tasks, 180000);

    for (auto& object : objects) {
        if (!object->hasFinished())
            object->destroyThread();
        EXPECT_TRUE(waitUntil([&] { return object->hasFinished(); })) << object->nameBuffer();
    }
    std::list<ThreadSnapshot> left;
    EXPECT_FALSE(CThreadManager::instance()->collectThreadSnapshots(left)) << left.size() << " records left";
    // The objects have to be destroyed before the handles are counted, because each still holds
    // the handle of its last run.
    objects.clear();
    Ormix::Direr::setLogLevel(savedLevel);

    EXPECT_EQ(handleCount(), handlesBefore) << "every thread handle is closed with its object";
    EXPECT_EQ(starts.load(), objectCount * roundCount);
    printf("stress: %d successful starts, %d registry listings\n", starts.load(), listings.load());
}

} // namespace
