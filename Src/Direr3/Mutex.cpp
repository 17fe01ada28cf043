#include "direr/direr3/Mutex.h"

#include <windows.h>

namespace Ormix {
namespace Direr {

CMutex::CMutex() : m_section(new CRITICAL_SECTION)
{
    InitializeCriticalSection(m_section);
}

CMutex::~CMutex()
{
    DeleteCriticalSection(m_section);
    delete m_section;
    m_section = nullptr;
}

bool CMutex::enter()
{
    EnterCriticalSection(m_section);
    return true;
}

bool CMutex::leave()
{
    LeaveCriticalSection(m_section);
    return true;
}

bool CMutex::tryEnter()
{
    return TryEnterCriticalSection(m_section) != FALSE;
}

CScopedLock::CScopedLock(CMutex& mutex) : m_mutex(&mutex)
{
    m_mutex->enter();
}

CScopedLock::~CScopedLock()
{
    m_mutex->leave();
}

} // namespace Direr
} // namespace Ormix
