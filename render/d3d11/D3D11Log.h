#ifndef NORVAK_RENDER_D3D11_D3D11LOG_H
#define NORVAK_RENDER_D3D11_D3D11LOG_H

#include "render/RenderLog.h"

// The source-file text of every log line of the Direct3D 11 renderer.
#define D3D11_LOG_SOURCE "D3DX11Render"

#endif
