#ifndef NORVAK_RENDER_DDRAW_PACKROW_H
#define NORVAK_RENDER_DDRAW_PACKROW_H

#include <cstdint>

// Packing of one row of planar 4:2:2 samples (2 x pairs luma bytes, pairs bytes each of U and V)
// into 4 x pairs bytes of a packed 4:2:2 format. Nothing outside those bytes is read or written.

enum class PackedLayout {
    UYVY, // U Y0 V Y1
    YUY2, // Y0 U Y1 V
};

using PackRowFunc = void (*)(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst,
                             int pairs);

// The reference: any pair count.
template <PackedLayout layout>
void PackRow_C(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs);

// SIMD kernels: pairs must be a multiple of the step.
constexpr int kPackStepSSE2 = 16;
constexpr int kPackStepAVX2 = 32;

template <PackedLayout layout>
void PackRow_SSE2(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs);

template <PackedLayout layout>
void PackRow_AVX2(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs);

// Any pair count: the kernel covers the largest multiple of its step, the tail function the rest.
template <PackRowFunc kernel, int step, PackRowFunc tail>
void PackRowAny(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs)
{
    const int bulk = pairs & ~(step - 1);
    if (bulk > 0) {
        kernel(y, u, v, dst, bulk);
    }
    if (pairs > bulk) {
        tail(y + 2 * bulk, u + bulk, v + bulk, dst + 4 * bulk, pairs - bulk);
    }
}

template <PackedLayout layout>
constexpr PackRowFunc PackRowAny_SSE2 =
    PackRowAny<PackRow_SSE2<layout>, kPackStepSSE2, PackRow_C<layout>>;

template <PackedLayout layout>
constexpr PackRowFunc PackRowAny_AVX2 =
    PackRowAny<PackRow_AVX2<layout>, kPackStepAVX2, PackRowAny_SSE2<layout>>;

#endif
