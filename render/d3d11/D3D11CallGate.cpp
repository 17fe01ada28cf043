/*
 * Holds the process-wide hook that callD3D11 asks before each call.
 */
#include "render/d3d11/D3D11CallGate.h"

std::atomic<D3D11CallFault> s_d3d11CallFault{nullptr};

void setD3D11CallFault(D3D11CallFault fault)
{
    s_d3d11CallFault.store(fault, std::memory_order_release);
}
