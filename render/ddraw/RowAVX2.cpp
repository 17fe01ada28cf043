#include "render/ddraw/Row.h"

// The rest of the build targets every x86-64 CPU: only this file uses AVX2, and its functions run
// only where the CPU and the operating system support it.
#pragma GCC target("avx2")

#include <immintrin.h>

namespace {

// Interleaves 16 chroma pairs with their 32 luma bytes. The byte unpacks work within 128-bit lanes,
// so the two halves are put back in order before they are stored.
template <PackedLayout layout>
void StoreSixteenPairs(uint8_t* dst, __m256i uv, __m256i y)
{
    const __m256i first = layout == PackedLayout::UYVY ? uv : y;
    const __m256i second = layout == PackedLayout::UYVY ? y : uv;
    const __m256i low = _mm256_unpacklo_epi8(first, second);
    const __m256i high = _mm256_unpackhi_epi8(first, second);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32),
                        _mm256_permute2x128_si256(low, high, 0x31));
}

__m256i Load(const uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

} // namespace

template <PackedLayout layout>
void PackRow_AVX2(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst,
                  int pairs)
{
    for (int i = 0; i < pairs; i += kPackStepAVX2) {
        const __m256i uRow = Load(u + i);
        const __m256i vRow = Load(v + i);
        // Lanes of the unpacks: low = pairs 0-7 | 16-23, high = pairs 8-15 | 24-31.
        const __m256i low = _mm256_unpacklo_epi8(uRow, vRow);
        const __m256i high = _mm256_unpackhi_epi8(uRow, vRow);
        StoreSixteenPairs<layout>(dst + 4 * i, _mm256_permute2x128_si256(low, high, 0x20),
                                  Load(y + 2 * i));
        StoreSixteenPairs<layout>(dst + 4 * i + 64, _mm256_permute2x128_si256(low, high, 0x31),
                                  Load(y + 2 * i + 32));
    }
}

template void PackRow_AVX2<PackedLayout::UYVY>(const uint8_t*, const uint8_t*, const uint8_t*,
                                               uint8_t*, int);
template void PackRow_AVX2<PackedLayout::YUY2>(const uint8_t*, const uint8_t*, const uint8_t*,
                                               uint8_t*, int);

void CopyRow_AVX2(const uint8_t* src, uint8_t* dst, int bytes)
{
    for (int i = 0; i < bytes; i += kCopyStepAVX2) {
        const __m256i a = Load(src + i);
        const __m256i b = Load(src + i + 32);
        const __m256i c = Load(src + i + 64);
        const __m256i d = Load(src + i + 96);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 32), b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 64), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 96), d);
    }
}
