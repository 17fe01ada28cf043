#ifndef NORVAK_RENDER_DDRAW_COLORCONVERT_H
#define NORVAK_RENDER_DDRAW_COLORCONVERT_H

#include <cstdint>

#include "render/VideoFrameInfo.h"

// Writes one planar 4:2:0 frame into a locked surface of one YUV format. dst0 is the surface's first
// byte, dst1 = dst0 + pitch x height and dst2 = dst0 + pitch x height x 5 / 4 (the V and U planes of
// a YV12 surface; the packers ignore them); pitch, width and height are the surface's. The chroma
// planes are both read with strides[1]. The input is not checked.
using ColorConvertFunc = void (*)(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1,
                                  uint8_t* dst2, uint32_t pitch, int32_t width, int32_t height);

void ColorConvertYV12(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1, uint8_t* dst2,
                      uint32_t pitch, int32_t width, int32_t height);
void ColorConvertUYVY(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1, uint8_t* dst2,
                      uint32_t pitch, int32_t width, int32_t height);
void ColorConvertYUY2(const VideoFrameInfo* frame, uint8_t* dst0, uint8_t* dst1, uint8_t* dst2,
                      uint32_t pitch, int32_t width, int32_t height);

// The converters of the surface formats UYVY, YUY2 and YV12, in the order they are tried.
constexpr int kColorConverterCount = 3;
extern const ColorConvertFunc s_colorConverters[kColorConverterCount];

#endif
