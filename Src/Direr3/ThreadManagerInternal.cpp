#include "ThreadManagerInternal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"
#include "direr/direr3/Time.h"

#include "Singleton.h"
#include "ThreadLog.h"

namespace Ormix {
namespace Direr {

namespace {

const char* const dumpFunction = "Ormix::Direr::ThreadManagerInternal::dumpThreads";

ThreadSnapshot snapshotOf(const ThreadRecord& record)
{
    ThreadSnapshot snapshot;
    memset(&snapshot, 0, sizeof(snapshot));
    copyThreadName(snapshot.name, record.name);
    snapshot.threadId = record.threadId.load();
    snapshot.stackSize = record.stackSize;
    snapshot.priority = static_cast<uint32_t>(record.priority) & 127u;
    snapshot.policy = static_cast<uint32_t>(record.policy) & 1u;
    snapshot.timedOut = deadlinePassed(record.watchdogDeadline.load(), CTime::getElapsedMilliseconds()) ? 1 : 0;
    return snapshot;
}

// Building a fresh string and swapping it in keeps gcc's inliner from a false free-nonheap-object
// warning inside flex_string's in-place assignment.
void assignText(DirerString& target, const std::string& text)
{
    DirerString fresh(text.data(), text.size());
    target.swap(fresh);
}

} // namespace

ThreadManagerInternal* ThreadManagerInternal::instance()
{
    return Singleton<ThreadManagerInternal>::instance([] {
        logThreadLine(logLevelInfo, "Ormix::Direr::ThreadManagerInternal::instance", 1065, "atexit failed!\n");
    });
}

ThreadManagerInternal::ThreadManagerInternal() : head(nullptr), mainThreadId(unrecordedThreadId)
{
}

bool ThreadManagerInternal::linkThread(ThreadRecord* record)
{
    CScopedLock lock(mutex);
    record->prev = nullptr;
    record->next = head;
    if (head != nullptr)
        head->prev = record;
    head = record;
    return true;
}

bool ThreadManagerInternal::unlinkThread(ThreadRecord* record)
{
    CScopedLock lock(mutex);
    if (record->prev == nullptr)
        head = record->next;
    else
        record->prev->next = record->next;
    if (record->next != nullptr)
        record->next->prev = record->prev;
    return true;
}

bool ThreadManagerInternal::unlinkIfLinked(ThreadRecord* record)
{
    CScopedLock lock(mutex);
    for (ThreadRecord* current = head; current != nullptr; current = current->next) {
        if (current == record)
            return unlinkThread(record);
    }
    return false;
}

ThreadRecord* ThreadManagerInternal::lookupRecord(uint32_t threadId)
{
    CScopedLock lock(mutex);
    for (ThreadRecord* current = head; current != nullptr; current = current->next) {
        if (current->threadId.load() == threadId)
            return current;
    }
    return nullptr;
}

bool ThreadManagerInternal::nameForThreadId(uint32_t threadId, DirerString& name)
{
    CScopedLock lock(mutex);
    ThreadRecord* record = lookupRecord(threadId);
    if (record == nullptr)
        return false;
    assignText(name, record->name);
    return true;
}

bool ThreadManagerInternal::collectThreadSnapshots(std::list<ThreadSnapshot>& out)
{
    CScopedLock lock(mutex);
    if (head == nullptr)
        return false;
    for (ThreadRecord* current = head; current != nullptr; current = current->next)
        out.push_back(snapshotOf(*current));
    return true;
}

bool ThreadManagerInternal::expiredWatchdogNames(DirerString& names)
{
    CScopedLock lock(mutex);
    std::string found;
    const uint64_t now = CTime::getElapsedMilliseconds();
    for (ThreadRecord* current = head; current != nullptr; current = current->next) {
        CScopedLock recordLock(current->mutex);
        if (!deadlinePassed(current->watchdogDeadline.load(), now))
            continue;
        char id[16];
        snprintf(id, sizeof(id), "(%d)", static_cast<int>(current->threadId.load()));
        found += current->name;
        found += id;
    }
    assignText(names, found);
    return !found.empty();
}

void ThreadManagerInternal::dumpThreads()
{
    logThreadLine(logLevelInfo, dumpFunction, 1123, "Threads:\n");
    logThreadLine(logLevelInfo, dumpFunction, 1124, "               Name            TID  Prior State\n");
    logThreadLine(logLevelInfo, dumpFunction, 1125, "_______________________________________________________\n");
    {
        // One lock over the Main line and the snapshots keeps the table consistent.
        CScopedLock lock(mutex);
        logThreadLine(logLevelInfo, dumpFunction, 1128, "%24s   %8d  %3d  %s\n", "Main",
                      static_cast<int>(mainThreadId.load()), threadPriorityNormal, "Normal");
        std::list<ThreadSnapshot> snapshots;
        if (collectThreadSnapshots(snapshots)) {
            for (const ThreadSnapshot& snapshot : snapshots)
                logThreadLine(logLevelInfo, dumpFunction, 1137, "%24s   %8u  %3u  %s\n", snapshot.name,
                              snapshot.threadId, static_cast<unsigned>(snapshot.priority),
                              snapshot.timedOut ? "Timeout" : "Normal");
        }
    }
    logThreadLine(logLevelInfo, dumpFunction, 1141, "\n");
}

void ThreadManagerInternal::markMainThread()
{
    mainThreadId.store(CThread::queryCurrentThreadId());
}

} // namespace Direr
} // namespace Ormix
