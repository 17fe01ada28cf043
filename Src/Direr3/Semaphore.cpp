#include "direr/direr3/Semaphore.h"

#include <climits>

#include <windows.h>

#include "direr/direr3/System.h"

namespace Ormix {
namespace Direr {

struct SemaphoreInternal {
    HANDLE m_handle;
};

namespace {

// The report names each check site by the line it is known by, a fixed number that does not move
// when the code does.
const char* const semaphoreFile = ".\\Src\\Direr3\\Semaphore.cpp";
const char* const handleExpression = "m_internal->m_handle";

void checkHandle(const SemaphoreInternal* internal, const char* function, long line)
{
    if (internal->m_handle == nullptr)
        assertFailed(handleExpression, function, semaphoreFile, line);
}

int waitResult(DWORD result)
{
    return result == WAIT_OBJECT_0 ? 0 : -1;
}

} // namespace

CSemaphore::CSemaphore(int initialCount) : m_internal(new SemaphoreInternal)
{
    m_internal->m_handle = CreateSemaphoreA(nullptr, initialCount, INT_MAX, nullptr);
    checkHandle(m_internal, "__cdecl Ormix::Direr::CSemaphore::CSemaphore(int)", 82);
}

CSemaphore::~CSemaphore()
{
    CloseHandle(m_internal->m_handle);
    delete m_internal;
}

int CSemaphore::pend()
{
    checkHandle(m_internal, "int __cdecl Ormix::Direr::CSemaphore::pend(void)", 187);
    return waitResult(WaitForSingleObject(m_internal->m_handle, INFINITE));
}

int CSemaphore::pend(unsigned int timeoutMs)
{
    checkHandle(m_internal, "int __cdecl Ormix::Direr::CSemaphore::pend(unsigned int)", 262);
    return waitResult(WaitForSingleObject(m_internal->m_handle, timeoutMs));
}

int CSemaphore::tryPend()
{
    checkHandle(m_internal, "int __cdecl Ormix::Direr::CSemaphore::tryPend(void)", 326);
    return waitResult(WaitForSingleObject(m_internal->m_handle, 0));
}

int CSemaphore::post()
{
    return ReleaseSemaphore(m_internal->m_handle, 1, nullptr) == TRUE ? 0 : -1;
}

} // namespace Direr
} // namespace Ormix
