#ifndef DIRER_SRC_NEVERDESTROYED_H
#define DIRER_SRC_NEVERDESTROYED_H

#include <atomic>
#include <new>
#include <utility>

namespace Ormix {
namespace Direr {

// One entry of the list of held objects, newest first, that releaseForUnload destroys.
struct LastingObject {
    void (*destroy)(LastingObject*);
    LastingObject* next;
};

// Constant-initialised: holders built during static initialisation find it ready.
extern std::atomic<LastingObject*> lastingObjects;

// Holds an object that is built in place and never destroyed at exit: with a trivial destructor of
// its own it puts nothing on the exit list. The logger's state lives in these, so a line logged
// from a static destructor or an atexit handler, whatever their order, still finds it intact. A
// library that is unloaded while the process lives on destroys them all with releaseForUnload.
template <class T>
class NeverDestroyed {
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args)
    {
        ::new (static_cast<void*>(m_storage)) T(std::forward<Args>(args)...);
        m_entry.destroy = &NeverDestroyed::destroyHeld;
        m_entry.next = lastingObjects.load(std::memory_order_relaxed);
        while (!lastingObjects.compare_exchange_weak(m_entry.next, &m_entry, std::memory_order_release,
                                                     std::memory_order_relaxed)) {
        }
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    // m_entry is the first member, so the entry's address is the holder's.
    static void destroyHeld(LastingObject* entry) { reinterpret_cast<NeverDestroyed*>(entry)->get().~T(); }

    LastingObject m_entry;
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace Direr
} // namespace Ormix

#endif
