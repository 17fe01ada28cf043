#ifndef DIRER_DIRER3_THREADLOCALSLOT_H
#define DIRER_DIRER3_THREADLOCALSLOT_H

#include <cstdint>

namespace Ormix {
namespace Direr {

// One thread-local storage index: each thread sees its own pointer, NULL until it sets one.
// When no index could be allocated, get and set fail and isValid is false.
class CThreadLocalSlot {
public:
    CThreadLocalSlot();
    ~CThreadLocalSlot();
    CThreadLocalSlot(const CThreadLocalSlot&) = delete;
    CThreadLocalSlot& operator=(const CThreadLocalSlot&) = delete;

    bool get(void*& value) const;
    bool set(void* value);
    bool isValid() const;

private:
    uint32_t* m_index;
};

} // namespace Direr
} // namespace Ormix

#endif
