#include "render/ddraw/ColorConvert.h"

#include <cstring>

#include "render/ddraw/PlanarPack.h"

namespace {

void CopyPlane(uint8_t* dst, uint32_t dstPitch, const uint8_t* src, int32_t srcStride,
               int32_t rowBytes, int32_t rows)
{
    for (int32_t row = 0; row < rows; ++row) {
        std::memcpy(dst + static_cast<size_t>(row) * dstPitch,
                    src + static_cast<ptrdiff_t>(row) * srcStride, static_cast<size_t>(rowBytes));
    }
}

} // namespace

void ColorConvertYV12(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1, uint8_t* dst2,
                      uint32_t pitch, int32_t width, int32_t height)
{
    if (height <= 0 || width <= 0) {
        return;
    }
    CopyPlane(dst0, pitch, frame->planes[0], frame->strides[0], width, height);
    // YV12 stores V before U, each at half the luma pitch.
    CopyPlane(dst1, pitch >> 1, frame->planes[2], frame->strides[1], width >> 1, height >> 1);
    CopyPlane(dst2, pitch >> 1, frame->planes[1], frame->strides[1], width >> 1, height >> 1);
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
