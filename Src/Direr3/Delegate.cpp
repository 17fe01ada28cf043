#include "direr/direr3/Delegate.h"

#include "direr/direr3/ThreadLocalSlot.h"

#include "NeverDestroyed.h"

namespace Ormix {
namespace Direr {

namespace {

// Built while the library loads (the initialiser below), so every thread finds the index in place,
// and never freed: a print hook may still be called from the process's exit.
CThreadLocalSlot& delegateKindSlot()
{
    static NeverDestroyed<CThreadLocalSlot> slot;
    return slot.get();
}

const bool delegateKindSlotBuilt = (delegateKindSlot(), true);

bool isTagged(uint32_t kind)
{
    return kind >= delegateKindFirstTag;
}

} // namespace

bool delegateRecordsEqual(const DelegateRecord& a, const DelegateRecord& b)
{
    const bool sameBinding = a.function == b.function && a.object == b.object;
    if (isTagged(a.kind) && isTagged(b.kind)) {
        if (a.kind != delegateKindAnyTag && b.kind != delegateKindAnyTag && a.kind != b.kind)
            return false;
        return sameBinding;
    }
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case delegateKindMember:
        return sameBinding;
    case delegateKindFunction:
        return a.function == b.function;
    default:
        return true;
    }
}

void storeDelegateTag(uint32_t kind)
{
    if (isTagged(kind) && kind != delegateKindAnyTag)
        setDelegateKind(kind);
}

int getDelegateKind()
{
    void* value = nullptr;
    if (!delegateKindSlot().get(value))
        return 0;
    return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value)));
}

bool setDelegateKind(uint32_t kind)
{
    return delegateKindSlot().set(reinterpret_cast<void*>(static_cast<uintptr_t>(kind)));
}

} // namespace Direr
} // namespace Ormix
