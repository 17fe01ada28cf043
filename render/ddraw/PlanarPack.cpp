#include "render/ddraw/PlanarPack.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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
void PackPlanar(const VideoFrameInfo& frame, uint8_t* dst, uint32_t dstPitch, int32_t pairs,
                int32_t rows)
{
    if (frame.width < 2 || frame.height < 2 || pairs <= 0 || rows <= 0) {
        return;
    }
    const PackRowFunc packRow = ChoosePackRow<layout>();
    const int32_t wholePairs = static_cast<int32_t>(std::min<uint32_t>(frame.width >> 1, pairs));
    const int32_t lumaRows = static_cast<int32_t>(std::min<uint32_t>(frame.height, rows));
    const int32_t lastChromaRow = static_cast<int32_t>((frame.height >> 1) - 1);
    const ptrdiff_t yStride = frame.strides[0];
    const ptrdiff_t uvStride = frame.strides[1];
    for (int32_t row = 0; row < lumaRows; ++row) {
        const uint8_t* y = frame.planes[0] + row * yStride;
        const ptrdiff_t chroma = std::min(row >> 1, lastChromaRow) * uvStride;
        const uint8_t* u = frame.planes[1] + chroma;
        const uint8_t* v = frame.planes[2] + chroma;
        uint8_t* out = dst + static_cast<size_t>(row) * dstPitch;
        packRow(y, u, v, out, wholePairs);
        if (wholePairs < pairs) {
            // Pairs past the frame's last whole one: its last luma sample twice, with its last chroma.
            const uint8_t lastLuma[2] = {y[frame.width - 1], y[frame.width - 1]};
            for (int32_t pair = wholePairs; pair < pairs; ++pair) {
                PackRow_C<layout>(lastLuma, u + wholePairs - 1, v + wholePairs - 1, out + 4 * pair, 1);
            }
        }
    }
    const uint8_t* lastRow = dst + static_cast<size_t>(lumaRows - 1) * dstPitch;
    for (int32_t row = lumaRows; row < rows; ++row) {
        std::memcpy(dst + static_cast<size_t>(row) * dstPitch, lastRow, 4 * static_cast<size_t>(pairs));
    }
}

} // namespace

void PackPlanarToUYVY(const VideoFrameInfo& frame, uint8_t* dst, uint32_t dstPitch, int32_t pairs,
                      int32_t rows)
{
    PackPlanar<PackedLayout::UYVY>(frame, dst, dstPitch, pairs, rows);
}

void PackPlanarToYUY2(const VideoFrameInfo& frame, uint8_t* dst, uint32_t dstPitch, int32_t pairs,
                      int32_t rows)
{
    PackPlanar<PackedLayout::YUY2>(frame, dst, dstPitch, pairs, rows);
}
