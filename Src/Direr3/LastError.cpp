#include "direr/direr3/LastError.h"

#include <cstdint>

#include "direr/direr3/ThreadLocalSlot.h"

namespace Ormix {
namespace Direr {

namespace {

// Built at load by the initialiser below; being a function-local static it is also ready for a
// static initialiser of another source that runs before that one.
CThreadLocalSlot& lastErrorSlot()
{
    static CThreadLocalSlot slot;
    return slot;
}

const bool lastErrorSlotBuilt = (lastErrorSlot(), true);

} // namespace

int getLastError()
{
    void* value = nullptr;
    if (!lastErrorSlot().get(value))
        return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

void setLastError(int code)
{
    lastErrorSlot().set(reinterpret_cast<void*>(static_cast<intptr_t>(code)));
}

} // namespace Direr
} // namespace Ormix
