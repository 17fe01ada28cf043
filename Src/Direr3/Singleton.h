#ifndef DIRER_SRC_SINGLETON_H
#define DIRER_SRC_SINGLETON_H

#include <atomic>
#include <cstdlib>

#include "direr/direr3/Mutex.h"
#include "direr/direr3/PrintLog.h"

#include "NeverDestroyed.h"

namespace Ormix {
namespace Direr {

// The library's process-wide objects: created with new on first use, deleted from the runtime's exit
// list. The holder and the creation lock are function-local statics, so they exist before any first
// call, also when several threads make it together, and the deleter runs before they are destroyed.
template <class T>
class Singleton {
public:
    static T* instance()
    {
        return instance([] { logInfo("atexit failed!\n"); });
    }

    // report runs, once, when the at-exit deleter cannot be registered; the instance is kept.
    template <class Report>
    static T* instance(Report report)
    {
        std::atomic<T*>& held = holder();
        T* object = held.load(std::memory_order_acquire);
        if (object != nullptr)
            return object;
        static NeverDestroyed<CMutex> creationLock;
        CScopedLock lock(creationLock.get());
        object = held.load(std::memory_order_relaxed);
        if (object == nullptr) {
            object = new T();
            held.store(object, std::memory_order_release);
            if (atexit(&destroy) != 0)
                report();
        }
        return object;
    }

private:
    static std::atomic<T*>& holder()
    {
        static std::atomic<T*> object(nullptr);
        return object;
    }

    static void destroy()
    {
        delete holder().exchange(nullptr, std::memory_order_acq_rel);
    }
};

} // namespace Direr
} // namespace Ormix

#endif
