#include "ReadTrapPage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

ReadTrapPage* s_armed = nullptr;

size_t PageSize()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace

ReadTrapPage::ReadTrapPage(const uint8_t* bytes, size_t size, std::function<void()> action)
    : m_pageSize(PageSize()), m_action(std::move(action)), m_handler(nullptr), m_sprung(false)
{
    m_page = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, m_pageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (m_page == nullptr) {
        throw std::bad_alloc();
    }
    memcpy(m_page, bytes, std::min(size, m_pageSize));
    s_armed = this;
    m_handler = AddVectoredExceptionHandler(1, OnException);
    DWORD previous = 0;
    VirtualProtect(m_page, m_pageSize, PAGE_READONLY | PAGE_GUARD, &previous);
}

ReadTrapPage::~ReadTrapPage()
{
    if (m_handler != nullptr) {
        RemoveVectoredExceptionHandler(m_handler);
    }
    s_armed = nullptr;
    VirtualFree(m_page, 0, MEM_RELEASE);
}

// The system takes the guard off the page as it raises the fault, so the read succeeds when it runs
// again.
LONG CALLBACK ReadTrapPage::OnException(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    ReadTrapPage* trap = s_armed;
    if (record->ExceptionCode != STATUS_GUARD_PAGE_VIOLATION || trap == nullptr ||
        record->NumberParameters < 2) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    const uint8_t* address = reinterpret_cast<const uint8_t*>(record->ExceptionInformation[1]);
    if (address < trap->m_page || address >= trap->m_page + trap->m_pageSize) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    trap->m_sprung = true;
    trap->m_action();
    return EXCEPTION_CONTINUE_EXECUTION;
}
