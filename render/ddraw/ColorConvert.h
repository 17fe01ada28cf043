#ifndef NORVAK_RENDER_DDRAW_COLORCONVERT_H
#define NORVAK_RENDER_DDRAW_COLORCONVERT_H

#include <cstdint>

#include "render/VideoFrameInfo.h"

// Writes one planar 4:2:0 frame into a locked surface of one YUV format. dst0 is the surface's first
// byte, dst1 = dst0 + pitch x height and dst2 = dst0 + pitch x height x 5 / 4 (the V and U planes of
// a YV12 surface; the packers ignore them); pitch, width and height are the surface's. The whole
// surface is written; the frame's own width and height say how much of it the frame holds, and
// where the surface is larger (one column and row for an odd-sized frame) the frame's last column and
// row stand in. The chroma planes, of width >> 1 by height >> 1, are both read with strides[1]. A
// frame below 2 x 2 pixels writes nothing; the planes are not checked otherwise.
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
