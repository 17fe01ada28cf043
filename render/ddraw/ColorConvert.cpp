#include "render/ddraw/ColorConvert.h"

#include <cstddef>
#include <cstdint>

#include "render/ddraw/CpuFeatures.h"
#include "render/ddraw/PlanarPack.h"
#include "render/ddraw/Row.h"

namespace {

CopyRowFunc ChooseCopyRow()
{
    const unsigned features = GetCpuFeatures();
    if (features & kCpuERMS) {
        return CopyRow_ERMS;
    }
    if (features & kCpuAVX2) {
        return CopyRowAny_AVX2;
    }
    if (features & kCpuSSE2) {
        return CopyRowAny_SSE2;
    }
    return CopyRow_C;
}

void CopyPlane(CopyRowFunc copyRow, uint8_t* dst, uint32_t dstPitch, const uint8_t* src,
               int32_t srcStride, int32_t rowBytes, int32_t rows)
{
    // Rows without gaps on both sides are one long row.
    if (srcStride == rowBytes && dstPitch == static_cast<uint32_t>(rowBytes) &&
        static_cast<int64_t>(rowBytes) * rows <= INT32_MAX) {
        copyRow(src, dst, rowBytes * rows);
        return;
    }
    for (int32_t row = 0; row < rows; ++row) {
        copyRow(src + static_cast<ptrdiff_t>(row) * srcStride,
                dst + static_cast<size_t>(row) * dstPitch, rowBytes);
    }
}

} // namespace

void ColorConvertYV12(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1, uint8_t* dst2,
                      uint32_t pitch, int32_t width, int32_t height)
{
    if (height <= 0 || width <= 0) {
        return;
    }
    const CopyRowFunc copyRow = ChooseCopyRow();
    CopyPlane(copyRow, dst0, pitch, frame->planes[0], frame->strides[0], width, height);
    // YV12 stores V before U, each at half the luma pitch.
    CopyPlane(copyRow, dst1, pitch >> 1, frame->planes[2], frame->strides[1], width >> 1,
              height >> 1);
    CopyPlane(copyRow, dst2, pitch >> 1, frame->planes[1], frame->strides[1], width >> 1,
              height >> 1);
}

void ColorConvertUYVY(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t*, uint8_t*,
                      uint32_t pitch, int32_t width, int32_t height)
{
    PackPlanarToUYVY(dst0, pitch, frame->planes[0], frame->planes[1], frame->planes[2],
                     frame->strides[0], frame->strides[1], width >> 1, height);
}

void ColorConvertYUY2(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t*, uint8_t*,
                      uint32_t pitch, int32_t width, int32_t height)
{
    PackPlanarToYUY2(dst0, pitch, frame->planes[0], frame->planes[1], frame->planes[2],
                     frame->strides[0], frame->strides[1], width >> 1, height);
}

const ColorConvertFunc s_colorConverters[kColorConverterCount] = {
    ColorConvertUYVY,
    ColorConvertYUY2,
    ColorConvertYV12,
};
