/*
 * Checks at compile time that the host's frame record has the layout the renderer expects. A
 * reordered or resized field, or pointers that are not 8 bytes wide, stops the build here rather
 * than letting planes be read from wrong offsets.
 */
#ifndef NORVAK_RENDER_VIDEOFRAMEINFO_H
#define NORVAK_RENDER_VIDEOFRAMEINFO_H

#include <cstddef>
#include <cstdint>

// The frame record is the host's: it is defined once, in the public header, without any system header.
#define NORVAK_FRAME_RECORD_ONLY
#include "Norvak.h"
#undef NORVAK_FRAME_RECORD_ONLY

static_assert(offsetof(VideoFrameInfo, planes) == 0, "Y plane pointer at offset 0");
static_assert(offsetof(VideoFrameInfo, planes) + sizeof(uint8_t*) == 8, "U plane pointer at offset 8");
static_assert(offsetof(VideoFrameInfo, planes) + 2 * sizeof(uint8_t*) == 16, "V plane pointer at offset 16");
static_assert(offsetof(VideoFrameInfo, strides) == 24, "Y stride at offset 24");
static_assert(offsetof(VideoFrameInfo, strides) + sizeof(int32_t) == 28, "U stride at offset 28");
static_assert(offsetof(VideoFrameInfo, strides) + 2 * sizeof(int32_t) == 32, "V stride at offset 32");
static_assert(offsetof(VideoFrameInfo, width) == 36, "width at offset 36");
static_assert(offsetof(VideoFrameInfo, hostData) == 40, "host words at offsets 40 and 44");
static_assert(offsetof(VideoFrameInfo, height) == 48, "height at offset 48");
// height ends at byte 52; the pointers' 8-byte alignment rounds the size up to 56.
static_assert(sizeof(VideoFrameInfo) == 56, "the record ends after height (8-byte aligned)");

#endif
