#include "render/ddraw/PlanarPack.h"

#include "render/ddraw/CpuFeatures.h"
#include "render/ddraw/Row.h"

namespace {

template <PackedLayout layout>
PackRowFunc ChoosePackRow()
{
    const unsigned features = GetCpuFeatures();
    if (features & kCpuAVX2) {
        return PackRowAny_AVX2<layout>;
    }
    if (features & kCpuSSE2) {
        return PackRowAny_SSE2<layout>;
    }
    return PackRow_C<layout>;
}

template <PackedLayout layout>
void PackPlanar(uint8_t* dst, uint32_t dstPitch, const uint8_t* y, const uint8_t* u,
                const uint8_t* v, int32_t yStride, int32_t uvStride, int32_t pairs, int32_t rows)
{
    if (rows <= 0 || pairs <= 0) {
        return;
    }
    const PackRowFunc packRow = ChoosePackRow<layout>();
    for (int32_t remaining = rows; remaining > 0; --remaining) {
        packRow(y, u, v, dst, pairs);
        if (remaining == 1) {
            break;
        }
        y += yStride;
        dst += dstPitch;
        // Chroma moves on when an odd number of rows, this one included, was left.
        if (remaining & 1) {
            u += uvStride;
            v += uvStride;
        }
    }
}

} // namespace

void PackPlanarToUYVY(uint8_t* dst, uint32_t dstPitch, const uint8_t* y, const uint8_t* u,
                      const uint8_t* v, int32_t yStride, int32_t uvStride, int32_t pairs,
                      int32_t rows)
{
    PackPlanar<PackedLayout::UYVY>(dst, dstPitch, y, u, v, yStride, uvStride, pairs, rows);
}

void PackPlanarToYUY2(uint8_t* dst, uint32_t dstPitch, const uint8_t* y, const uint8_t* u,
                      const uint8_t* v, int32_t yStride, int32_t uvStride, int32_t pairs,
                      int32_t rows)
{
    PackPlanar<PackedLayout::YUY2>(dst, dstPitch, y, u, v, yStride, uvStride, pairs, rows);
}
