#include "render/ddraw/ColorConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Copies a plane of sourceColumns x sourceRows bytes (at least 1 x 1) into one of columns x rows;
// where the destination is larger, its extra columns and rows repeat the source's last ones.
void CopyPlane(CopyRowFunc copyRow, uint8_t* dst, uint32_t dstPitch, int32_t columns, int32_t rows,
               const uint8_t* src, int32_t srcStride, uint32_t sourceColumns, uint32_t sourceRows)
{
    const int32_t copiedColumns = static_cast<int32_t>(std::min<uint32_t>(sourceColumns, columns));
    const int32_t copiedRows = static_cast<int32_t>(std::min<uint32_t>(sourceRows, rows));
    // Rows without gaps on both sides are one long row.
    if (srcStride == copiedColumns && dstPitch == static_cast<uint32_t>(copiedColumns) &&
        static_cast<int64_t>(copiedColumns) * copiedRows <= INT32_MAX) {
        copyRow(src, dst, copiedColumns * copiedRows);
    } else {
        for (int32_t row = 0; row < copiedRows; ++row) {
            copyRow(src + static_cast<ptrdiff_t>(row) * srcStride,
                    dst + static_cast<size_t>(row) * dstPitch, copiedColumns);
        }
    }
    if (copiedColumns < columns) {
        for (int32_t row = 0; row < copiedRows; ++row) {
            uint8_t* line = dst + static_cast<size_t>(row) * dstPitch;
            std::memset(line + copiedColumns, line[copiedColumns - 1],
                        static_cast<size_t>(columns - copiedColumns));
        }
    }
    for (int32_t row = copiedRows; row < rows; ++row) {
        copyRow(dst + static_cast<size_t>(copiedRows - 1) * dstPitch,
                dst + static_cast<size_t>(row) * dstPitch, columns);
    }
}

} // namespace

void ColorConvertYV12(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1, uint8_t* dst2,
                      uint32_t pitch, int32_t width, int32_t height)
{
    if (frame->width < 2 || frame->height < 2 || width <= 0 || height <= 0) {
        return;
    }
    const CopyRowFunc copyRow = ChooseCopyRow();
    CopyPlane(copyRow, dst0, pitch, width, height, frame->planes[0], frame->strides[0], frame->width,
              frame->height);
    // YV12 stores V before U, each at half the luma pitch.
    CopyPlane(copyRow, dst1, pitch >> 1, width >> 1, height >> 1, frame->planes[2], frame->strides[1],
              frame->width >> 1, frame->height >> 1);
    CopyPlane(copyRow, dst2, pitch >> 1, width >> 1, height >> 1, frame->planes[1], frame->strides[1],
              frame->width >> 1, frame->height >> 1);
}

void ColorConvertUYVY(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t*, uint8_t*,
                      uint32_t pitch, int32_t width, int32_t height)
{
    PackPlanarToUYVY(*frame, dst0, pitch, width >> 1, height);
}

void ColorConvertYUY2(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t*, uint8_t*,
                      uint32_t pitch, int32_t width, int32_t height)
{
    PackPlanarToYUY2(*frame, dst0, pitch, width >> 1, height);
}

const ColorConvertFunc s_colorConverters[kColorConverterCount] = {
    ColorConvertUYVY,
    ColorConvertYUY2,
    ColorConvertYV12,
};
