#ifndef DIRER_SRC_NEVERDESTROYED_H
#define DIRER_SRC_NEVERDESTROYED_H

#include <new>
#include <utility>

namespace Ormix {
namespace Direr {

// Holds an object that is built in place and never destroyed: with a trivial destructor of its
// own it puts nothing on the exit list. The logger's state lives in these, so a line logged from a
// static destructor or an atexit handler, whatever their order, still finds it intact.
template <class T>
class NeverDestroyed {
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args)
    {
        ::new (static_cast<void*>(m_storage)) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

} // namespace Direr
} // namespace Ormix

#endif
