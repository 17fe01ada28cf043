#ifndef DIRER_SRC_THREADMANAGERINTERNAL_H
#define DIRER_SRC_THREADMANAGERINTERNAL_H

#include <atomic>
#include <cstdint>
#include <list>

#include "direr/direr3/DirerString.h"
#include "direr/direr3/Mutex.h"
#include "direr/direr3/ThreadManager.h"

#include "ThreadRecord.h"

namespace Ormix {
namespace Direr {

// The registry of running thread bodies: a doubly linked list, newest record at head. Every
// operation takes the registry lock itself (it is recursive); a record lock is only ever taken
// after it, never before.
class ThreadManagerInternal {
public:
    static ThreadManagerInternal* instance();
    ThreadManagerInternal();

    bool linkThread(ThreadRecord* record);
    // Splices the record out by its own links, which stay as they were.
    bool unlinkThread(ThreadRecord* record);
    // Unlinks the record only when it is in the list; true when it was.
    bool unlinkIfLinked(ThreadRecord* record);
    ThreadRecord* lookupRecord(uint32_t threadId);
    bool nameForThreadId(uint32_t threadId, DirerString& name);
    bool collectThreadSnapshots(std::list<ThreadSnapshot>& out);
    bool expiredWatchdogNames(DirerString& names);
    void dumpThreads();
    void markMainThread();

    ThreadRecord* head;
    CMutex mutex;
    std::atomic<uint32_t> mainThreadId;
};

} // namespace Direr
} // namespace Ormix

#endif
