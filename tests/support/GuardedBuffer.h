#ifndef NORVAK_TESTS_GUARDEDBUFFER_H
#define NORVAK_TESTS_GUARDEDBUFFER_H

#include <cstddef>
#include <cstdint>

// A buffer whose last byte lies at the end of a page followed by a PAGE_NOACCESS page, so that a read
// or write past its end faults at once. A buffer of size 0 points at the guard page itself.
class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t size);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    void* m_base;
    uint8_t* m_data;
    size_t m_size;
};

#endif
