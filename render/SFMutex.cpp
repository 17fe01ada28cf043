#include "render/SFMutex.h"

CSFMutex::CSFMutex() : m_pCriticalSection(new CRITICAL_SECTION)
{
    InitializeCriticalSection(m_pCriticalSection);
}

CSFMutex::~CSFMutex()
{
    if (m_pCriticalSection != NULL) {
        DeleteCriticalSection(m_pCriticalSection);
        delete m_pCriticalSection;
        m_pCriticalSection = NULL;
    }
}

void CSFMutex::Lock()
{
    if (m_pCriticalSection != NULL)
        EnterCriticalSection(m_pCriticalSection);
}

void CSFMutex::Unlock()
{
    if (m_pCriticalSection != NULL)
        LeaveCriticalSection(m_pCriticalSection);
}

CSFAutoMutexLock::CSFAutoMutexLock(CSFMutex* mutex) : m_pMutex(mutex), m_locked(1)
{
    Lock();
}

CSFAutoMutexLock::~CSFAutoMutexLock()
{
    if (m_locked != 0)
        Unlock();
}

void CSFAutoMutexLock::Lock()
{
    m_pMutex->Lock();
}

void CSFAutoMutexLock::Unlock()
{
    m_pMutex->Unlock();
    m_locked = 0;
}
