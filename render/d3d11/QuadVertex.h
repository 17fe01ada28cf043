#ifndef NORVAK_RENDER_D3D11_QUADVERTEX_H
#define NORVAK_RENDER_D3D11_QUADVERTEX_H

#include <cstddef>

#include <d3d11.h>

// One corner of the quad: clip-space position (z 0, w 1) and texture coordinate, (0, 0) being
// the frame's top-left corner.
struct QuadVertex {
    float position[4];
    float texcoord[2];
};
static_assert(sizeof(QuadVertex) == 24 && offsetof(QuadVertex, texcoord) == 16, "24-byte vertex, no gaps");

enum { quadVertexCount = 8 };

// The texture coordinates of the quad's edges.
struct QuadEdges {
    float left;
    float top;
    float right;
    float bottom;
};

const QuadEdges fullFrameEdges = {0.0f, 0.0f, 1.0f, 1.0f};

// The quad covering the whole viewport, textured with the given part of the frame. The first six
// vertices are the two clockwise triangles drawn.
void buildQuad(const QuadEdges& edges, QuadVertex (&vertices)[quadVertexCount]);

// A default-usage vertex buffer holding the quad; the HRESULT of the creation.
HRESULT createQuadBuffer(ID3D11Device* device, const QuadVertex (&vertices)[quadVertexCount],
                         ID3D11Buffer** buffer);

#endif
