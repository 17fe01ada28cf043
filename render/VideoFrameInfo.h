#ifndef NORVAK_RENDER_VIDEOFRAMEINFO_H
#define NORVAK_RENDER_VIDEOFRAMEINFO_H

#include <cstddef>
#include <cstdint>

// One planar YUV 4:2:0 frame as the host hands it over (planes Y, U, V; chroma at half width and
// height). The host owns it; renderers copy the pixels out during the call and keep no pointer.
struct VideoFrameInfo {
    uint8_t* planes[3];
    int32_t strides[3];
    uint32_t width;
    uint32_t hostReserved[2]; // the host's own words, never read
    uint32_t height;
};

static_assert(offsetof(VideoFrameInfo, planes) == 0, "Y plane pointer at offset 0");
static_assert(offsetof(VideoFrameInfo, planes) + sizeof(uint8_t*) == 8, "U plane pointer at offset 8");
static_assert(offsetof(VideoFrameInfo, planes) + 2 * sizeof(uint8_t*) == 16, "V plane pointer at offset 16");
static_assert(offsetof(VideoFrameInfo, strides) == 24, "Y stride at offset 24");
static_assert(offsetof(VideoFrameInfo, strides) + sizeof(int32_t) == 28, "U stride at offset 28");
static_assert(offsetof(VideoFrameInfo, strides) + 2 * sizeof(int32_t) == 32, "V stride at offset 32");
static_assert(offsetof(VideoFrameInfo, width) == 36, "width at offset 36");
static_assert(offsetof(VideoFrameInfo, hostReserved) == 40, "host words at offsets 40 and 44");
static_assert(offsetof(VideoFrameInfo, height) == 48, "height at offset 48");
static_assert(sizeof(VideoFrameInfo) == 56, "the record ends after height (8-byte aligned)");

#endif
