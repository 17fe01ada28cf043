#ifndef NORVAK_RENDER_SFMUTEX_H
#define NORVAK_RENDER_SFMUTEX_H

#include <windows.h>

// The renderer's lock: a heap-owned critical section, so the holding thread may enter it again
// (and must leave it as often). Lock and Unlock do nothing once the section is gone.
class CSFMutex {
public:
    CSFMutex();
    virtual ~CSFMutex();
    CSFMutex(const CSFMutex&) = delete;
    CSFMutex& operator=(const CSFMutex&) = delete;

    void Lock();
    void Unlock();

private:
    CRITICAL_SECTION* m_pCriticalSection;
};

// Holds a CSFMutex (not owned) from construction to the end of the scope, or until Unlock.
class CSFAutoMutexLock {
public:
    explicit CSFAutoMutexLock(CSFMutex* mutex);
    virtual ~CSFAutoMutexLock();
    CSFAutoMutexLock(const CSFAutoMutexLock&) = delete;
    CSFAutoMutexLock& operator=(const CSFAutoMutexLock&) = delete;

    void Lock();
    void Unlock();

private:
    CSFMutex* m_pMutex;
    int m_locked;
};

#endif
