#include "direr/direr3/Thread.h"

#include <cerrno>
#include <process.h>

#include <windows.h>

#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Time.h"

#include "ThreadLog.h"
#include "ThreadManagerInternal.h"
#include "ThreadPriorityMap.h"
#include "ThreadRecord.h"

namespace Ormix {
namespace Direr {

namespace {

const char* const bodyFunction = "`anonymous-namespace'::InternalThreadBody";
const char* const createFunction = "Ormix::Direr::CThread::createThread";
const char* const destroyFunction = "Ormix::Direr::CThread::destroyThread";

enum {
    destroyWaitSliceMs = 50,
    destructorWaitsPerLine = 100,
};

unsigned __stdcall InternalThreadBody(void* argument)
{
    ThreadRecord* record = static_cast<ThreadRecord*>(argument);
    record->mutex.enter();
    record->running = 1;
    record->threadId = GetCurrentThreadId();
    record->mutex.leave();

    record->manager->linkThread(record);
    const int threadId = static_cast<int>(record->threadId.load());
    logThreadLine(logLevelTrace, bodyFunction, 115, "ThreadBody Enter name:%s, id:%d, prior:%s%d, stack:%p\n",
                  record->name, threadId, record->policy == threadPolicyRealtime ? "R" : "N", record->priority,
                  static_cast<void*>(&argument));
    record->owner->runBody();
    logThreadLine(logLevelTrace, bodyFunction, 117, "ThreadBody leave name:%s, id:%d \n", record->name, threadId);
    record->manager->unlinkThread(record);
    record->loop = 0;
    // The owner may free the record as soon as it sees this store.
    record->running = 0;
    return 0;
}

uint64_t watchdogDeadlineFrom(int ms, uint64_t base)
{
    return ms == 0 ? 0 : base + static_cast<int64_t>(ms);
}

// What the body's own end does, for a thread that will never reach it.
void finishKilledRun(ThreadRecord* record)
{
    record->manager->unlinkIfLinked(record);
    record->loop = 0;
    record->running = 0;
}

// A handle of the caller's own to the record's thread; null when it cannot be had.
HANDLE duplicateThreadHandle(HANDLE handle, DWORD access)
{
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &own, access, FALSE, 0))
        return nullptr;
    return own;
}

} // namespace

CThread::CThread(const char* name, int priority, int policy, int stackSize) : m_internal(new ThreadRecord)
{
    ThreadRecord* record = m_internal;
    record->handle = nullptr;
    record->running = 0;
    record->policy = policy;
    record->priority = priority;
    record->stackSize = static_cast<uint32_t>(stackSize);
    record->threadId = unrecordedThreadId;
    copyThreadName(record->name, name);
    record->prev = nullptr;
    record->next = nullptr;
    record->watchdogDeadline = 0;
    record->loop = 0;
    record->destroyed = 0;
    record->manager = ThreadManagerInternal::instance();
    record->owner = this;
}

CThread::~CThread()
{
    ThreadRecord* record = m_internal;
    record->mutex.enter();
    const bool looping = record->loop != 0;
    record->mutex.leave();
    if (looping)
        destroyThread();

    DWORD exitCode = 0;
    if (record->handle != nullptr && !GetExitCodeThread(record->handle, &exitCode))
        exitCode = 0;
    uint64_t waits = 0;
    while (record->running && exitCode == STILL_ACTIVE) {
        Sleep(1);
        if (!GetExitCodeThread(record->handle, &exitCode))
            exitCode = 0;
        ++waits;
        if (waits % destructorWaitsPerLine == 0)
            logThreadLine(logLevelDebug, "Ormix::Direr::CThread::~CThread", 229,
                          "this:%p CThread::~CThread:%s wait for thread over, times:%llu\n", static_cast<void*>(this),
                          record->name, static_cast<unsigned long long>(waits));
    }
    if (record->handle != nullptr)
        CloseHandle(record->handle);
    delete record;
}

bool CThread::createThread()
{
    ThreadRecord* record = m_internal;
    record->mutex.enter();
    if (record->loop) {
        record->mutex.leave();
        logThreadLine(logLevelWarn, createFunction, 271, "this:%p CThread::CreateThread() thread:%s is still running!\n",
                      static_cast<void*>(this), record->name);
        return false;
    }
    if (record->handle != nullptr) {
        CloseHandle(record->handle);
        record->handle = nullptr;
    }
    // An earlier run's body may still be finishing.
    while (record->running && !record->loop) {
        record->mutex.leave();
        Sleep(1);
        record->mutex.enter();
    }
    if (record->loop) {
        record->mutex.leave();
        logThreadLine(logLevelWarn, createFunction, 301, "this:%p CThread::CreateThread() thread:%s is still running!\n",
                      static_cast<void*>(this), record->name);
        return false;
    }
    record->loop = 1;
    record->threadId = unrecordedThreadId;
    record->destroyed = 0;
    record->watchdogDeadline = 0;

    // The new thread's first step waits for the record lock held here.
    uintptr_t started = _beginthreadex(nullptr, record->stackSize, &InternalThreadBody, record, 0, nullptr);
    if (started == 0) {
        const int error = errno;
        record->loop = 0;
        record->mutex.leave();
        logThreadLine(logLevelError, createFunction, 331, "this:%p create thread failed, errno:%d\n",
                      static_cast<void*>(this), error);
        return false;
    }
    record->handle = reinterpret_cast<HANDLE>(started);
    if (!SetThreadPriority(record->handle, windowsThreadPriority(record->policy, record->priority))) {
        const DWORD error = GetLastError();
        // The started thread still runs its body once: marked running now, the destructor and
        // destroyThread wait for it instead of freeing the record under it.
        record->loop = 0;
        record->running = 1;
        record->mutex.leave();
        logThreadLine(logLevelError, createFunction, 398, "this:%p create thread failed, errno:%d\n",
                      static_cast<void*>(this), static_cast<int>(error));
        return false;
    }
    record->running = 1;
    record->mutex.leave();
    return true;
}

bool CThread::destroyThread()
{
    ThreadRecord* record = m_internal;
    record->mutex.enter();
    if (record->destroyed) {
        record->mutex.leave();
        logThreadLine(logLevelWarn, destroyFunction, 606,
                      "this:%p CThread::DestroyThread() thread:%s has been destroyed!\n", static_cast<void*>(this),
                      record->name);
        return false;
    }
    if (!record->running && !record->loop) {
        record->mutex.leave();
        logThreadLine(logLevelWarn, destroyFunction, 616, "this:%p CThread::DestroyThread() thread:%s has exited!\n",
                      static_cast<void*>(this), record->name);
        return false;
    }
    record->loop = 0;
    record->destroyed = 1;
    if (record->handle == nullptr) {
        record->mutex.leave();
        logThreadLine(logLevelWarn, destroyFunction, 630,
                      "this:%p CThread::DestroyThread() thread handle has been invalid!\n", static_cast<void*>(this));
        return false;
    }
    if (record->threadId == GetCurrentThreadId()) {
        record->mutex.leave();
        return true;
    }
    // A createThread on another thread may close the record's handle while this one waits, so the
    // wait uses a handle of its own.
    HANDLE waitHandle = duplicateThreadHandle(record->handle, SYNCHRONIZE);
    record->mutex.leave();
    if (waitHandle == nullptr)
        return true;
    while (record->running) {
        if (WaitForSingleObject(waitHandle, destroyWaitSliceMs) != WAIT_TIMEOUT || !record->destroyed)
            break;
    }
    CloseHandle(waitHandle);
    return true;
}

bool CThread::cancelThread()
{
    ThreadRecord* record = m_internal;
    record->mutex.enter();
    if (!record->loop) {
        record->mutex.leave();
        logThreadLine(logLevelWarn, "Ormix::Direr::CThread::cancelThread", 696,
                      "this:%p CThread::cancelThread() thread:%s not exist!\n", static_cast<void*>(this),
                      record->name);
        return false;
    }
    record->loop = 0;
    record->mutex.leave();
    return true;
}

bool CThread::terminateThread()
{
    ThreadRecord* record = m_internal;
    destroyThread();
    record->mutex.enter();
    const bool hasHandle = record->handle != nullptr;
    const bool ownThread = record->threadId == GetCurrentThreadId();
    // As in destroyThread: a createThread on another thread may close the record's handle. A thread
    // that ends itself never gets to close a handle, so it uses the pseudo handle.
    HANDLE handle = !hasHandle ? nullptr
                    : ownThread ? GetCurrentThread()
                                : duplicateThreadHandle(record->handle, THREAD_TERMINATE | SYNCHRONIZE);
    const bool bodyEnded = !record->running;
    record->mutex.leave();
    if (!hasHandle) {
        logThreadLine(logLevelError, "Ormix::Direr::CThread::terminateThread", 667,
                      "this:%p handle is null, can't be terminated\n", static_cast<void*>(this));
        return false;
    }
    if (handle == nullptr)
        return false;
    // A thread that ends itself never returns from TerminateThread.
    if (ownThread)
        finishKilledRun(record);
    // A body that has ended leaves through the runtime's and the loader's thread exit, under their
    // locks: killed there, it would hold them for ever. It ends by itself at once.
    else if (bodyEnded)
        WaitForSingleObject(handle, INFINITE);
    const bool killed = TerminateThread(handle, 0) != FALSE;
    CloseHandle(handle);
    if (!killed)
        return false;
    finishKilledRun(record);
    return true;
}

bool CThread::keepRunning() const
{
    return m_internal->loop != 0;
}

bool CThread::hasFinished() const
{
    return !m_internal->running && !m_internal->loop;
}

uint32_t CThread::recordedThreadId() const
{
    return m_internal->threadId;
}

const char* CThread::nameBuffer() const
{
    return m_internal->name;
}

void CThread::assignName(const char* name)
{
    copyThreadName(m_internal->name, name);
}

void CThread::armWatchdog(int ms)
{
    armWatchdogFrom(ms, CTime::getElapsedMilliseconds());
}

void CThread::armWatchdogFrom(int ms, uint64_t base)
{
    m_internal->watchdogDeadline = watchdogDeadlineFrom(ms, base);
}

bool CThread::watchdogExpired() const
{
    CScopedLock lock(m_internal->mutex);
    return deadlinePassed(m_internal->watchdogDeadline, CTime::getElapsedMilliseconds());
}

bool CThread::armCurrentThreadWatchdog(int ms)
{
    ThreadRecord* record = ThreadManagerInternal::instance()->lookupRecord(GetCurrentThreadId());
    if (record == nullptr)
        return false;
    CScopedLock lock(record->mutex);
    record->watchdogDeadline = watchdogDeadlineFrom(ms, CTime::getElapsedMilliseconds());
    return true;
}

void CThread::load(int percent)
{
    if (percent < 1 || percent > 100)
        logThreadLine(logLevelError, "Ormix::Direr::CThread::load", 986, "thread load percent:%d is invalid!\n",
                      percent);
}

void CThread::sleep(unsigned int ms)
{
    Sleep(ms);
}

uint32_t CThread::queryCurrentThreadId()
{
    return GetCurrentThreadId();
}

} // namespace Direr
} // namespace Ormix
