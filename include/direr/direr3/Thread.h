#ifndef DIRER_DIRER3_THREAD_H
#define DIRER_DIRER3_THREAD_H

#include <cstdint>

namespace Ormix {
namespace Direr {

// 1 runs the thread at the time-critical priority whatever its priority value; any other value is normal.
typedef int32_t ThreadPolicy;
enum {
    threadPolicyNormal = 0,
    threadPolicyRealtime = 1,
};

// 1 highest to 127 lowest, 64 normal; values outside that range are accepted.
typedef int32_t ThreadPriority;
enum {
    threadPriorityHighest = 1,
    threadPriorityNormal = 64,
    threadPriorityLowest = 127,
};

struct ThreadRecord;

// A thread object: a subclass supplies the work as runBody, which may be run any number of times,
// one run at a time. A runBody must return soon after keepRunning() turns false. A subclass must stop
// its run (destroyThread) in its own destructor: a run that has not yet entered runBody when the
// subclass part is gone would call the abstract one. An object must not be destroyed from its own
// thread.
class CThread {
public:
    // A null name gives "Nonamed"; longer names keep their first 31 characters. Starts nothing.
    CThread(const char* name, int priority, int policy, int stackSize);
    // Stops a looping run and waits until the body has ended.
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    virtual void runBody() = 0;

    // Starts a run; false (with a log line) while one loops or when no thread could be started.
    bool createThread();
    // Clears the loop flag and waits for the body to end; returns at once when called from the run itself.
    bool destroyThread();
    // Clears the loop flag without waiting.
    bool cancelThread();
    // destroyThread, then ends the thread by force and takes its record out of the registry.
    // Must not race createThread on the same object: it could kill a run that has just started,
    // which may hold a loader or heap lock of the system for ever.
    bool terminateThread();

    bool keepRunning() const;
    bool hasFinished() const;
    // 4294967295 from each start until the new thread has recorded its id.
    uint32_t recordedThreadId() const;
    const char* nameBuffer() const;
    void assignName(const char* name);

    // Deadline on the elapsed-milliseconds clock after which the thread counts as timed out;
    // 0 ms clears it, a negative value gives a deadline already passed.
    void armWatchdog(int ms);
    void armWatchdogFrom(int ms, uint64_t base);
    bool watchdogExpired() const;
    // Arms the calling thread's own watchdog; false when the caller is not a registered thread.
    static bool armCurrentThreadWatchdog(int ms);

    // Accepts 1..100 and does nothing more; other values are logged as errors.
    static void load(int percent);
    static void sleep(unsigned int ms);
    // The calling thread's system id; needs no CThread object.
    static uint32_t queryCurrentThreadId();

private:
    ThreadRecord* m_internal;
};

} // namespace Direr
} // namespace Ormix

#endif
