#ifndef NORVAK_RENDER_D3D11_YUVSHADER_H
#define NORVAK_RENDER_D3D11_YUVSHADER_H

#include <cstddef>

// HLSL of the planar YUV to RGB conversion (limited-range BT.601): entry points "VS" (vs_5_0) and
// "PS" (ps_5_0); the planes Y, U, V are read from shader-resource slots 0, 1 and 2.
extern const char s_yuvShaderSource[];
// The text's length plus its terminating NUL, as the compiler is given it.
extern const size_t s_yuvShaderSourceSize;

#endif
