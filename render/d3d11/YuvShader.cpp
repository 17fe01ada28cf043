#include "render/d3d11/YuvShader.h"

// No technique block: the renderer compiles the entry points by name, and not every D3DCompile
// accepts effect syntax.
const char s_yuvShaderSource[] =
    "Texture2D TextureY : register(t0);\n"
    "Texture2D TextureU : register(t1);\n"
    "Texture2D TextureV : register(t2);\n"
    "SamplerState Sampler\n"
    "{\n"
    "    Filter = MIN_MAG_MIP_LINEAR;\n"
    "    AddressU = WRAP;\n"
    "    AddressV = WRAP;\n"
    "};\n"
    "struct VS_INPUT\n"
    "{\n"
    "    float4 Pos : POSITION;\n"
    "    float2 Tex : TEXCOORD0;\n"
    "};\n"
    "struct VS_OUTPUT\n"
    "{\n"
    "    float4 Pos : SV_POSITION;\n"
    "    float2 Tex : TEXCOORD0;\n"
    "};\n"
    "VS_OUTPUT VS(VS_INPUT input)\n"
    "{\n"
    "    VS_OUTPUT output = (VS_OUTPUT)0;\n"
    "    output.Pos = input.Pos;\n"
    "    output.Tex = input.Tex;\n"
    "    return output;\n"
    "}\n"
    "float4 PS(VS_OUTPUT input) : SV_TARGET\n"
    "{\n"
    "    float y = 1.16438355 * (TextureY.Sample(Sampler, input.Tex).r - 0.0625);\n"
    "    float u = TextureU.Sample(Sampler, input.Tex).r - 0.5;\n"
    "    float v = TextureV.Sample(Sampler, input.Tex).r - 0.5;\n"
    "    float r = y + 1.596 * v;\n"
    "    float g = y - 0.391 * u - 0.813 * v;\n"
    "    float b = y + 2.018 * u;\n"
    "    return float4(r, g, b, 1.0);\n"
    "}\n";

const size_t s_yuvShaderSourceSize = sizeof(s_yuvShaderSource);

ShaderTargets shaderTargetsFor(D3D_FEATURE_LEVEL level)
{
    if (level >= D3D_FEATURE_LEVEL_11_0)
        return {"vs_5_0", "ps_5_0"};
    return {"vs_4_0", "ps_4_0"};
}
