#ifndef NORVAK_RENDER_D3D11_D3DCOMPILERLOADER_H
#define NORVAK_RENDER_D3D11_D3DCOMPILERLOADER_H

#include <d3dcompiler.h>

// Loads "d3dcompiler_47.dll" and resolves D3DCompile, once per process; a failed load is retried
// by the next call. The library is never freed.
bool LoadD3dcompiler();

// The compiler's entry point, valid once LoadD3dcompiler has returned true.
extern pD3DCompile s_pfnD3DCompile;

#endif
