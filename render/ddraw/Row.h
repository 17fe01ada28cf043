#ifndef NORVAK_RENDER_DDRAW_ROW_H
#define NORVAK_RENDER_DDRAW_ROW_H

#include <cstdint>

// Row functions of the colour conversion: a plain reference for any width, SIMD kernels for
// multiples of their step, and any-width wrappers that finish the tail with a narrower function.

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

// Copying of one row of bytes.
using CopyRowFunc = void (*)(const uint8_t* src, uint8_t* dst, int bytes);

void CopyRow_C(const uint8_t* src, uint8_t* dst, int bytes);
// REP MOVSB, any width: on CPUs with fast string moves it beats vector loops on long rows, as
// whole cache lines are written without being read first.
void CopyRow_ERMS(const uint8_t* src, uint8_t* dst, int bytes);

constexpr int kCopyStepSSE2 = 64;
constexpr int kCopyStepAVX2 = 128;

void CopyRow_SSE2(const uint8_t* src, uint8_t* dst, int bytes);
void CopyRow_AVX2(const uint8_t* src, uint8_t* dst, int bytes);

template <CopyRowFunc kernel, int step, CopyRowFunc tail>
void CopyRowAny(const uint8_t* src, uint8_t* dst, int bytes)
{
    const int bulk = bytes & ~(step - 1);
    if (bulk > 0) {
        kernel(src, dst, bulk);
    }
    if (bytes > bulk) {
        tail(src + bulk, dst + bulk, bytes - bulk);
    }
}

constexpr CopyRowFunc CopyRowAny_SSE2 = CopyRowAny<CopyRow_SSE2, kCopyStepSSE2, CopyRow_C>;
constexpr CopyRowFunc CopyRowAny_AVX2 = CopyRowAny<CopyRow_AVX2, kCopyStepAVX2, CopyRowAny_SSE2>;

#endif
