/*
 * Packs one row of planar YUV into interleaved 4:2:2 bytes, or copies a row as it is, touching
 * just the bytes that the counts name.
 */
#include "render/ddraw/Row.h"

#include <cstring>

template <PackedLayout layout>
void PackRow_C(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs)
{
    // The luma offset fixes the chroma offset: with YUY2 a pair is stored as Y0 U Y1 V, with UYVY
    // as U Y0 V Y1.
    constexpr int luma = layout == PackedLayout::YUY2 ? 0 : 1;
    constexpr int chroma = 1 - luma;
    for (int i = 0; i < pairs; ++i) {
        uint8_t* out = dst + 4 * i;
        out[luma] = y[2 * i];
        out[luma + 2] = y[2 * i + 1];
        out[chroma] = u[i];
        out[chroma + 2] = v[i];
    }
}

template void PackRow_C<PackedLayout::UYVY>(const uint8_t*, const uint8_t*, const uint8_t*,
                                            uint8_t*, int);
template void PackRow_C<PackedLayout::YUY2>(const uint8_t*, const uint8_t*, const uint8_t*,
                                            uint8_t*, int);

void CopyRow_C(const uint8_t* src, uint8_t* dst, int bytes)
{
    std::memcpy(dst, src, static_cast<size_t>(bytes));
}

void CopyRow_ERMS(const uint8_t* src, uint8_t* dst, int bytes)
{
    size_t count = static_cast<size_t>(bytes);
    // The instruction moves both pointers and counts the register down to zero, so all three are
    // in-out operands. The memory clobber stops the compiler from keeping row bytes cached in
    // registers across it.
    __asm__ volatile("rep movsb" : "+D"(dst), "+S"(src), "+c"(count) : : "memory");
}
