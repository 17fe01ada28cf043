#include "direr/direr3/ThreadLocalSlot.h"

#include <windows.h>

namespace Ormix {
namespace Direr {

CThreadLocalSlot::CThreadLocalSlot() : m_index(new uint32_t(TlsAlloc()))
{
}

CThreadLocalSlot::~CThreadLocalSlot()
{
    if (*m_index != TLS_OUT_OF_INDEXES)
        TlsFree(*m_index);
    delete m_index;
}

bool CThreadLocalSlot::get(void*& value) const
{
    if (*m_index == TLS_OUT_OF_INDEXES)
        return false;
    value = TlsGetValue(*m_index);
    return true;
}

bool CThreadLocalSlot::set(void* value)
{
    if (*m_index == TLS_OUT_OF_INDEXES)
        return false;
    return TlsSetValue(*m_index, value) != FALSE;
}

bool CThreadLocalSlot::isValid() const
{
    return *m_index != TLS_OUT_OF_INDEXES;
}

} // namespace Direr
} // namespace Ormix
