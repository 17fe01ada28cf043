#ifndef NORVAK_TESTS_DDRAW_READTRAPPAGE_H
#define NORVAK_TESTS_DDRAW_READTRAPPAGE_H

#include <cstddef>
#include <cstdint>
#include <functional>

#include <windows.h>

// One page of memory holding a copy of the given bytes (at most a page), which runs an action on the
// thread that first reads it, before that read completes: a guard page whose one-time fault a
// vectored handler turns into the call. It lets a test act, on the thread being tested, at the moment
// another thread might. One at a time.
class ReadTrapPage {
public:
    ReadTrapPage(const uint8_t* bytes, size_t size, std::function<void()> action);
    ~ReadTrapPage();
    ReadTrapPage(const ReadTrapPage&) = delete;
    ReadTrapPage& operator=(const ReadTrapPage&) = delete;

    const uint8_t* data() const { return m_page; }
    // Whether the action has run; never, where the page could not be guarded.
    bool sprung() const { return m_sprung; }

private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* info);

    uint8_t* m_page;
    size_t m_pageSize;
    std::function<void()> m_action;
    void* m_handler;
    bool m_sprung;
};

#endif
