#include "direr/direr3/ThreadManager.h"

#include "direr/direr3/PrintLog.h"

#include "Singleton.h"
#include "ThreadLog.h"
#include "ThreadManagerInternal.h"

namespace Ormix {
namespace Direr {

CThreadManager* CThreadManager::instance()
{
    return Singleton<CThreadManager>::instance([] {
        logThreadLine(logLevelInfo, "Ormix::Direr::CThreadManager::instance", 1015, "atexit failed!\n");
    });
}

CThreadManager::CThreadManager() : m_internal(ThreadManagerInternal::instance())
{
}

bool CThreadManager::containsThreadId(uint32_t threadId)
{
    return m_internal->lookupRecord(threadId) != nullptr;
}

void CThreadManager::markMainThread()
{
    m_internal->markMainThread();
}

void CThreadManager::dumpThreads()
{
    m_internal->dumpThreads();
}

bool CThreadManager::nameForThreadId(uint32_t threadId, DirerString& name)
{
    return m_internal->nameForThreadId(threadId, name);
}

bool CThreadManager::collectThreadSnapshots(std::list<ThreadSnapshot>& out)
{
    return m_internal->collectThreadSnapshots(out);
}

bool CThreadManager::expiredWatchdogNames(DirerString& names)
{
    return m_internal->expiredWatchdogNames(names);
}

} // namespace Direr
} // namespace Ormix
