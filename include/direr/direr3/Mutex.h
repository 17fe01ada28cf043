#ifndef DIRER_DIRER3_MUTEX_H
#define DIRER_DIRER3_MUTEX_H

struct _RTL_CRITICAL_SECTION;

namespace Ormix {
namespace Direr {

// Recursive lock: the owning thread may enter again and leaves as often as it entered.
class CMutex {
public:
    CMutex();
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    bool enter();
    bool leave();
    bool tryEnter();

private:
    _RTL_CRITICAL_SECTION* m_section;
};

// Holds a CMutex for the length of a scope.
class CScopedLock {
public:
    explicit CScopedLock(CMutex& mutex);
    ~CScopedLock();
    CScopedLock(const CScopedLock&) = delete;
    CScopedLock& operator=(const CScopedLock&) = delete;

private:
    CMutex* m_mutex;
};

} // namespace Direr
} // namespace Ormix

#endif
