#include "direr/direr3/ThreadLoadingController.h"

#include "direr/direr3/PrintLog.h"

#include "LoadRatioStep.h"
#include "Singleton.h"
#include "ThreadLog.h"

namespace Ormix {
namespace Direr {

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
    if (hasFinished())
        createThread();
}

void CThreadLoadingController::dropRatio(uint64_t key)
{
    bool empty;
    {
        CScopedLock lock(mutex);
        ratios.erase(key);
        empty = ratios.empty();
    }
    if (empty && !hasFinished())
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
