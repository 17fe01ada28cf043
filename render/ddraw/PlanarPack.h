#ifndef NORVAK_RENDER_DDRAW_PLANARPACK_H
#define NORVAK_RENDER_DDRAW_PLANARPACK_H

#include <cstdint>

// Packs planar 4:2:0 rows into a packed 4:2:2 picture. pairs is half the luma width, rows the number
// of luma rows; U and V share uvStride. Each chroma row serves two luma rows, counted from the
// bottom: with an odd row count the first luma row has a chroma row of its own. Each row writes
// exactly 4 x pairs bytes; a row count or pair count of 0 or less does nothing.
void PackPlanarToUYVY(uint8_t* dst, uint32_t dstPitch, const uint8_t* y, const uint8_t* u,
                      const uint8_t* v, int32_t yStride, int32_t uvStride, int32_t pairs,
                      int32_t rows);

void PackPlanarToYUY2(uint8_t* dst, uint32_t dstPitch, const uint8_t* y, const uint8_t* u,
                      const uint8_t* v, int32_t yStride, int32_t uvStride, int32_t pairs,
                      int32_t rows);

#endif
