#include "render/d3d11/QuadVertex.h"

#include "render/d3d11/D3D11CallGate.h"

void buildQuad(const QuadEdges& edges, QuadVertex (&vertices)[quadVertexCount])
{
    // Corners in buffer order: top-left, top-right, bottom-left, bottom-right, bottom-left,
    // top-right, bottom-right, top-left.
    static const bool cornerIsRight[quadVertexCount] = {false, true, false, true, false, true, true, false};
    static const bool cornerIsBottom[quadVertexCount] = {false, false, true, true, true, false, true, false};
    for (int i = 0; i < quadVertexCount; ++i) {
        QuadVertex& vertex = vertices[i];
        vertex.position[0] = cornerIsRight[i] ? 1.0f : -1.0f;
        vertex.position[1] = cornerIsBottom[i] ? -1.0f : 1.0f;
        vertex.position[2] = 0.0f;
        vertex.position[3] = 1.0f;
        vertex.texcoord[0] = cornerIsRight[i] ? edges.right : edges.left;
        vertex.texcoord[1] = cornerIsBottom[i] ? edges.bottom : edges.top;
    }
}

HRESULT createQuadBuffer(ID3D11Device* device, const QuadVertex (&vertices)[quadVertexCount],
                         ID3D11Buffer** buffer)
{
    D3D11_BUFFER_DESC description = {};
    description.ByteWidth = sizeof(vertices);
    description.Usage = D3D11_USAGE_DEFAULT;
    description.BindFlags = D3D11_BIND_VERTEX_BUFFER;
    D3D11_SUBRESOURCE_DATA data = {};
    data.pSysMem = vertices;
    return callD3D11(D3D11Call::CreateQuad, device,
                     [device, &description, &data, buffer] { return device->CreateBuffer(&description, &data, buffer); });
}
