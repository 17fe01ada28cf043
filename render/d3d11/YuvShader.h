#ifndef NORVAK_RENDER_D3D11_YUVSHADER_H
#define NORVAK_RENDER_D3D11_YUVSHADER_H

#include <cstddef>

#include <d3dcommon.h>

// HLSL of the planar YUV to RGB conversion (limited-range BT.601): entry points "VS" and "PS"; the
// planes Y, U, V are read from shader-resource slots 0, 1 and 2.
extern const char s_yuvShaderSource[];
// The text's length plus its terminating NUL, as the compiler is given it.
extern const size_t s_yuvShaderSourceSize;

// The profiles the text is compiled with for a device: 5.0 from feature level 11_0, 4.0 below it,
// the one profile that every device of level 10_0 and 10_1 runs.
struct ShaderTargets {
    const char* vertex;
    const char* pixel;
};
ShaderTargets shaderTargetsFor(D3D_FEATURE_LEVEL level);

#endif
