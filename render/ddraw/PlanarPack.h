#ifndef NORVAK_RENDER_DDRAW_PLANARPACK_H
#define NORVAK_RENDER_DDRAW_PLANARPACK_H

#include <cstdint>

#include "render/VideoFrameInfo.h"

// Packs a planar 4:2:0 frame into a packed 4:2:2 picture of `pairs` pixel pairs by `rows` rows.
// Picture pixel (x, y) is frame pixel (x, y), with chroma column x >> 1 and chroma row y >> 1; where
// the frame holds no such pixel or chroma sample (its chroma planes have width >> 1 columns and
// height >> 1 rows), its last one in that direction stands in. So a picture one column or row larger
// than an odd-sized frame repeats the frame's last column or row. U and V are both read with
// strides[1]. Each row writes exactly 4 x pairs bytes; a frame below 2 x 2 pixels, or a pair or row
// count of 0 or less, writes nothing.
void PackPlanarToUYVY(const VideoFrameInfo& frame, uint8_t* dst, uint32_t dstPitch, int32_t pairs,
                      int32_t rows);

void PackPlanarToYUY2(const VideoFrameInfo& frame, uint8_t* dst, uint32_t dstPitch, int32_t pairs,
                      int32_t rows);

#endif
