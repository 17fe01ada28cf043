#ifndef NORVAK_RENDER_DDRAW_SURFACEFORMATS_H
#define NORVAK_RENDER_DDRAW_SURFACEFORMATS_H

#include <windows.h>

#include <ddraw.h>

// FourCC formats of the frame surface: UYVY, YUY2, YV12, YVU9, IF09. Only the first
// kTriedYuvSurfaceFormats are tried, in this order, each with the converter of the same index in
// s_colorConverters.
constexpr int kYuvSurfaceFormatCount = 5;
constexpr int kTriedYuvSurfaceFormats = 3;
extern const DDPIXELFORMAT s_yuvSurfaceFormats[kYuvSurfaceFormatCount];

// X8R8G8B8, the format of the surface the render callback draws on.
extern const DDPIXELFORMAT s_rgb32SurfaceFormat;

#endif
