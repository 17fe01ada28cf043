#include "direr/direr3/ThreadLoadingController.h"

#include <atomic>

#include "direr/direr3/PrintLog.h"

#include "LoadRatioStep.h"
#include "NeverDestroyed.h"
#include "Singleton.h"
#include "TableDecisionHook.h"
#include "ThreadLog.h"

namespace Ormix {
namespace Direr {

namespace {

// Held while the thread is started or stopped to follow the table; the controller is a singleton.
CMutex& threadSwitchMutex()
{
    static NeverDestroyed<CMutex> mutex;
    return mutex.get();
}

std::atomic<TableDecisionHook> tableDecisionHook(nullptr);

} // namespace

TableDecisionHook replaceTableDecisionHook(TableDecisionHook hook)
{
    return tableDecisionHook.exchange(hook);
}

CThreadLoadingController* CThreadLoadingController::instance()
{
    return Singleton<CThreadLoadingController>::instance([] {
        logThreadLine(logLevelInfo, "Ormix::Direr::CThreadLoadingController::instance", 1257, "atexit failed!\n");
    });
}

CThreadLoadingController::CThreadLoadingController()
    : CThread("ThreadLoadingControl", threadPriorityHighest, threadPolicyRealtime, 0)
{
}

CThreadLoadingController::~CThreadLoadingController()
{
    // The tick reads ratios and mutex, which are gone before the CThread part waits for the body.
    if (keepRunning())
        destroyThread();
}

void CThreadLoadingController::putRatio(uint64_t key, uint32_t shareA, uint32_t shareB)
{
    {
        CScopedLock lock(mutex);
        ratios[key] = LoadRatio{shareA, shareB, 0, 0};
    }
    followTable();
}

void CThreadLoadingController::dropRatio(uint64_t key)
{
    {
        CScopedLock lock(mutex);
        ratios.erase(key);
    }
    followTable();
}

// A put and a drop on two threads decide one after the other, each from the table as it is then:
// deciding from the table seen at the update let a put find the thread still stopping for the drop
// and start nothing. createThread waits for a run that is still finishing.
void CThreadLoadingController::followTable()
{
    CScopedLock switching(threadSwitchMutex());
    bool hasEntries;
    {
        CScopedLock lock(mutex);
        hasEntries = !ratios.empty();
    }
    const bool looping = keepRunning();
    if (TableDecisionHook hook = tableDecisionHook.load())
        hook(hasEntries);
    if (hasEntries && !looping)
        createThread();
    else if (!hasEntries && looping)
        destroyThread();
}

void CThreadLoadingController::runBody()
{
    while (keepRunning()) {
        {
            CScopedLock lock(mutex);
            for (auto& entry : ratios)
                advanceLoadRatio(entry.second);
        }
        sleep(1);
    }
}

} // namespace Direr
} // namespace Ormix
