#include "render/ddraw/PackRow.h"

template <PackedLayout layout>
void PackRow_C(const uint8_t* y, const uint8_t* u, const uint8_t* v, uint8_t* dst, int pairs)
{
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
