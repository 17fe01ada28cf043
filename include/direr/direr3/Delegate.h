#ifndef DIRER_DIRER3_DELEGATE_H
#define DIRER_DIRER3_DELEGATE_H

#include <cstddef>
#include <cstdint>

namespace Ormix {
namespace Direr {

// How a delegate is called and compared.
enum DelegateKind : uint32_t {
    delegateKindEmpty = 0,
    // function(object, arguments)
    delegateKindMember = 1,
    // function(arguments); the object is ignored
    delegateKindFunction = 2,
    // 3 to 15 are called like a member binding and equal any delegate of the same kind.
    // From here on the kind is a tag, stored for the calling thread before each call.
    delegateKindFirstTag = 16,
    // Equals every tagged binding of the same function and object; stores no tag.
    delegateKindAnyTag = 0xFFFFFFFFu,
};

// The record behind every delegate, whatever its arguments.
struct DelegateRecord {
    void (*function)();
    void* object;
    uint32_t kind;
    uint64_t reserved;
};
static_assert(offsetof(DelegateRecord, function) == 0 && offsetof(DelegateRecord, object) == 8 &&
                  offsetof(DelegateRecord, kind) == 16 && offsetof(DelegateRecord, reserved) == 24 &&
                  sizeof(DelegateRecord) == 32,
              "a delegate is the 32-byte record {function, object, kind, reserved}");

bool delegateRecordsEqual(const DelegateRecord& a, const DelegateRecord& b);
// Stores kind as the calling thread's tag when it is one (16 to 4294967294).
void storeDelegateTag(uint32_t kind);

// The calling thread's last stored tag; 0 when it never stored one.
int getDelegateKind();
bool setDelegateKind(uint32_t kind);

// A callable value of a plain function or of an object with a member function. It owns nothing:
// the bound object must outlive every copy that can still be invoked.
template <typename R, typename... Args>
class CDelegate {
public:
    using Function = R (*)(Args...);

    CDelegate() : m_record{nullptr, nullptr, delegateKindEmpty, 0} {}

    // A null function gives an empty delegate.
    static CDelegate fromFunction(Function function)
    {
        if (function == nullptr)
            return CDelegate();
        return CDelegate(reinterpret_cast<void (*)()>(function), nullptr, delegateKindFunction);
    }

    // Binds object->*Method, e.g. fromMember<&Listener::onLine>(&listener); a null object gives an
    // empty delegate.
    template <auto Method, class T>
    static CDelegate fromMember(T* object)
    {
        return fromTaggedMember<Method>(object, delegateKindMember);
    }

    // As fromMember, with a tag that the callee reads back through getDelegateKind. A tag of 16 or
    // more is a real tag (delegateKindAnyTag the wildcard); 3 to 15 give those untagged kinds, and
    // 0 to 2 an ordinary member binding.
    template <auto Method, class T>
    static CDelegate fromTaggedMember(T* object, uint32_t tag)
    {
        if (object == nullptr)
            return CDelegate();
        if (tag == delegateKindEmpty || tag == delegateKindFunction)
            tag = delegateKindMember;
        return CDelegate(reinterpret_cast<void (*)()>(&callMember<Method, T>), object, tag);
    }

    bool empty() const { return m_record.kind == delegateKindEmpty; }

    bool operator==(const CDelegate& other) const { return delegateRecordsEqual(m_record, other.m_record); }
    bool operator!=(const CDelegate& other) const { return !(*this == other); }

    // An empty delegate calls nothing and gives R().
    R invoke(Args... args) const
    {
        if (m_record.kind == delegateKindEmpty || m_record.function == nullptr)
            return R();
        if (m_record.kind == delegateKindFunction)
            return reinterpret_cast<Function>(m_record.function)(args...);
        storeDelegateTag(m_record.kind);
        return reinterpret_cast<R (*)(void*, Args...)>(m_record.function)(m_record.object, args...);
    }

private:
    CDelegate(void (*function)(), void* object, uint32_t kind) : m_record{function, object, kind, 0} {}

    template <auto Method, class T>
    static R callMember(void* object, Args... args)
    {
        return (static_cast<T*>(object)->*Method)(args...);
    }

    DelegateRecord m_record;
};

// Callbacks of one argument (a log line, a new time) and of two (a time to set and a tolerance).
template <typename A1, typename R = void>
using CDelegate1 = CDelegate<R, A1>;
template <typename A1, typename A2, typename R = void>
using CDelegate2 = CDelegate<R, A1, A2>;

static_assert(sizeof(CDelegate1<const char*>) == 32 && sizeof(CDelegate2<int, int>) == 32,
              "a delegate is exactly its record");

} // namespace Direr
} // namespace Ormix

#endif
