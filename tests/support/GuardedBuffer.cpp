/*
 * Places the buffer against the end of its writable pages and makes the page behind them
 * inaccessible.
 */
#include "GuardedBuffer.h"

#include <new>

#include <windows.h>

namespace {

size_t PageSize()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

GuardedBuffer::GuardedBuffer(size_t size) : m_size(size)
{
    const size_t page = PageSize();
    // Rounds up to whole pages: with 4096-byte pages, size 5000 gives 8192 usable bytes, and the
    // data starts at offset 3192.
    const size_t usable = (size + page - 1) / page * page;
    m_base = VirtualAlloc(nullptr, usable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (m_base == nullptr) {
        throw std::bad_alloc();
    }
    uint8_t* guard = static_cast<uint8_t*>(m_base) + usable;
    DWORD previous = 0;
    if (!VirtualProtect(guard, page, PAGE_NOACCESS, &previous)) {
        VirtualFree(m_base, 0, MEM_RELEASE);
        throw std::bad_alloc();
    }
    m_data = guard - size;
}

GuardedBuffer::~GuardedBuffer()
{
    VirtualFree(m_base, 0, MEM_RELEASE);
}
