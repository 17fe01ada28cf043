#ifndef DIRER_SRC_THREADRECORD_H
#define DIRER_SRC_THREADRECORD_H

#include <atomic>
#include <cstdint>

#include "direr/direr3/Mutex.h"

namespace Ormix {
namespace Direr {

class CThread;
class ThreadManagerInternal;

enum : uint32_t { unrecordedThreadId = 4294967295u };
enum { threadNameSize = 32 };

// The state of one CThread. The flags and the deadline are also read and written without the
// record lock (keepRunning, the waits, the watchdog setters), hence atomic; every check-and-change
// happens under the lock.
struct ThreadRecord {
    void* handle;
    std::atomic<uint32_t> running;
    int32_t policy;
    int32_t priority;
    uint32_t stackSize;
    std::atomic<uint32_t> threadId;
    char name[threadNameSize];
    ThreadRecord* prev;
    ThreadRecord* next;
    std::atomic<uint64_t> watchdogDeadline;
    std::atomic<uint8_t> loop;
    std::atomic<uint8_t> destroyed;
    ThreadManagerInternal* manager;
    CThread* owner;
    CMutex mutex;
};

// Copies at most 31 characters and a NUL; null gives "Nonamed".
void copyThreadName(char* target, const char* name);

// Past the deadline means strictly later than it; 0 is no deadline.
bool deadlinePassed(uint64_t deadline, uint64_t now);

} // namespace Direr
} // namespace Ormix

#endif
