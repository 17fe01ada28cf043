/*
 * Builds the DirectDraw pixel format descriptions that the header declares, the YUV ones from
 * their FourCC codes and the RGB one from its channel masks.
 */
#include "render/ddraw/SurfaceFormats.h"

#include "render/ddraw/ColorConvert.h"

// Compares the counts alone. A change of order in one of the two tables still compiles, and would
// pair a format with the wrong converter.
static_assert(kTriedYuvSurfaceFormats == kColorConverterCount,
              "each tried surface format has its converter");

namespace {

DDPIXELFORMAT FourCCFormat(DWORD fourCC)
{
    DDPIXELFORMAT format = {};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = DDPF_FOURCC;
    format.dwFourCC = fourCC;
    return format;
}

DDPIXELFORMAT Rgb32Format()
{
    DDPIXELFORMAT format = {};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 32;
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte is in no mask.
    format.dwRBitMask = 0xFF0000;
    format.dwGBitMask = 0xFF00;
    format.dwBBitMask = 0xFF;
    return format;
}

} // namespace

const DDPIXELFORMAT s_yuvSurfaceFormats[kYuvSurfaceFormatCount] = {
    FourCCFormat(MAKEFOURCC('U', 'Y', 'V', 'Y')),
    FourCCFormat(MAKEFOURCC('Y', 'U', 'Y', '2')),
    FourCCFormat(MAKEFOURCC('Y', 'V', '1', '2')),
    FourCCFormat(MAKEFOURCC('Y', 'V', 'U', '9')),
    FourCCFormat(MAKEFOURCC('I', 'F', '0', '9')),
};

const DDPIXELFORMAT s_rgb32SurfaceFormat = Rgb32Format();
