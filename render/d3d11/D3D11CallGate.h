#ifndef NORVAK_RENDER_D3D11_D3D11CALLGATE_H
#define NORVAK_RENDER_D3D11_D3D11CALLGATE_H

#include <atomic>

#include <d3d11.h>

// The calls of the Direct3D 11 renderer on the device, its factory and its swap chains that can
// meet a lost device. Each one goes through callD3D11, where a test stands in for a device that is
// lost or fails: no real device can be made to fail on purpose.
enum class D3D11Call {
    CreateDevice,
    DeviceRemovedReason,
    DeviceFactory,
    CreateSwapChain,
    SwapChainBuffer,
    CreateTargetView,
    CreateVertexShader,
    CreatePixelShader,
    CreateInputLayout,
    CreateQuad,
    CreateTexture,
    CreateTextureView,
    FrameSurface,
    Present,
};

// Given a call and the device it concerns (NULL for the device's creation), the HRESULT the call
// gives instead of being made, or a success to let it be made.
using D3D11CallFault = HRESULT (*)(D3D11Call call, ID3D11Device* device);

// NULL (the default) lets every call be made.
void setD3D11CallFault(D3D11CallFault fault);

extern std::atomic<D3D11CallFault> s_d3d11CallFault;

template <typename Call>
HRESULT callD3D11(D3D11Call which, ID3D11Device* device, Call call)
{
    const D3D11CallFault fault = s_d3d11CallFault.load(std::memory_order_acquire);
    if (fault != nullptr) {
        const HRESULT failure = fault(which, device);
        if (FAILED(failure))
            return failure;
    }
    return call();
}

// Why the device was removed; a success while it works.
inline HRESULT deviceRemovedReason(ID3D11Device* device)
{
    return callD3D11(D3D11Call::DeviceRemovedReason, device, [device] { return device->GetDeviceRemovedReason(); });
}

#endif
