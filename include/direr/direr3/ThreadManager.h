#ifndef DIRER_DIRER3_THREADMANAGER_H
#define DIRER_DIRER3_THREADMANAGER_H

#include <cstdint>
#include <list>

#include "direr/direr3/DirerString.h"

namespace Ormix {
namespace Direr {

// One registered thread as the registry saw it.
struct ThreadSnapshot {
    char name[32];
    uint32_t threadId;
    uint32_t stackSize;
    uint32_t priority : 7;
    uint32_t policy : 1;
    uint32_t timedOut : 1;
    uint32_t unused : 23;
};
static_assert(sizeof(ThreadSnapshot) == 44, "name, id, stack size and one word of bit fields");

class ThreadManagerInternal;

// The public face of the process-wide registry of running CThread bodies.
class CThreadManager {
public:
    static CThreadManager* instance();
    CThreadManager();

    bool containsThreadId(uint32_t threadId);
    void markMainThread();
    // Logs the thread table at info level.
    void dumpThreads();
    // False, and name untouched, when no registered thread has that id.
    bool nameForThreadId(uint32_t threadId, DirerString& name);
    // Appends one snapshot per registered thread, newest first; false, out untouched, when none is.
    bool collectThreadSnapshots(std::list<ThreadSnapshot>& out);
    // names = every thread past its watchdog deadline as name(id), newest first, no separator.
    bool expiredWatchdogNames(DirerString& names);

private:
    ThreadManagerInternal* m_internal;
};

} // namespace Direr
} // namespace Ormix

#endif
