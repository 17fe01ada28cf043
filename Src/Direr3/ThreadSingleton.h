#ifndef DIRER_SRC_THREADSINGLETON_H
#define DIRER_SRC_THREADSINGLETON_H

#include <atomic>
#include <cstdlib>

#include "direr/direr3/Mutex.h"
#include "direr/direr3/PrintLog.h"

#include "ThreadLog.h"

namespace Ormix {
namespace Direr {

// The library's singleton: created on first use under a creation lock, published only when built,
// deleted by an at-exit deleter. The deleter is registered after both statics exist, so the exit
// list runs it before they are destroyed. When the registration fails the instance is kept.
template <typename T>
class ThreadModuleSingleton {
public:
    // function and line name the accessor in its "atexit failed!" line.
    static T* instance(const char* function, int line)
    {
        T* current = holder().load(std::memory_order_acquire);
        if (current != nullptr)
            return current;
        CScopedLock lock(creationMutex());
        current = holder().load(std::memory_order_relaxed);
        if (current == nullptr) {
            current = new T;
            holder().store(current, std::memory_order_release);
            if (atexit(&destroy) != 0)
                logThreadLine(logLevelInfo, function, line, "atexit failed!\n");
        }
        return current;
    }

private:
    static std::atomic<T*>& holder()
    {
        static std::atomic<T*> pointer(nullptr);
        return pointer;
    }

    static CMutex& creationMutex()
    {
        static CMutex mutex;
        return mutex;
    }

    static void destroy() { delete holder().exchange(nullptr); }
};

} // namespace Direr
} // namespace Ormix

#endif
