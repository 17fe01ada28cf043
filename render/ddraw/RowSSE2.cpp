/*
 * Packs and copies rows like the plain versions, but in whole SSE2 steps. The loads and stores
 * need no alignment. A step runs in full even when less of the row is left, so the source and
 * destination rows need room up to the end of the last step.
 */
#include "render/ddraw/Row.h"

#include <emmintrin.h>

namespace {

// Interleaves 8 chroma pairs (U V U V ...) with their 16 luma bytes in the layout's byte order.
template <PackedLayout layout>
void StoreEightPairs(uint8_t* dst, __m128i uv, __m128i y)
{
    // The unpack instructions put a byte of their first operand before the matching byte of the
    // second, so the operand order alone decides between U Y V Y and Y U Y V.
    const __m128i first = layout == PackedLayout::UYVY ? uv : y;
    const __m128i second = layout == PackedLayout::UYVY ? y : uv;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi8(first, second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16), _mm_unpackhi_epi8(first, second));
}

__m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

} // namespace

template <PackedLayout layout>
void PackRow_SSE2(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs)
{
    // One pass takes 16 bytes each of U and V and 32 of luma, and writes 64 bytes.
    for (int i = 0; i < pairs; i += kPackStepSSE2) {
        const __m128i uRow = Load(u + i);
        const __m128i vRow = Load(v + i);
        // The low halves give pairs 0 to 7, which belong to the first 16 luma bytes. The high
        // halves give pairs 8 to 15, whose output starts 32 bytes further on.
        StoreEightPairs<layout>(dst + 4 * i, _mm_unpacklo_epi8(uRow, vRow), Load(y + 2 * i));
        StoreEightPairs<layout>(dst + 4 * i + 32, _mm_unpackhi_epi8(uRow, vRow),
                                Load(y + 2 * i + 16));
    }
}

template void PackRow_SSE2<PackedLayout::UYVY>(const uint8_t*, const uint8_t*, const uint8_t*,
                                               uint8_t*, int);
template void PackRow_SSE2<PackedLayout::YUY2>(const uint8_t*, const uint8_t*, const uint8_t*,
                                               uint8_t*, int);

void CopyRow_SSE2(const uint8_t* src, uint8_t* dst, int bytes)
{
    for (int i = 0; i < bytes; i += kCopyStepSSE2) {
        const __m128i a = Load(src + i);
        const __m128i b = Load(src + i + 16);
        const __m128i c = Load(src + i + 32);
        const __m128i d = Load(src + i + 48);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 16), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 32), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 48), d);
    }
}
