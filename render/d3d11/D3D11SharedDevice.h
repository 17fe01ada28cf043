#ifndef NORVAK_RENDER_D3D11_D3D11SHAREDDEVICE_H
#define NORVAK_RENDER_D3D11_D3D11SHAREDDEVICE_H

#include <mutex>

#include <d3d11.h>
#include <wrl/client.h>

// The one Direct3D 11 device of the process and its immediate context, created on first use and
// kept until unload.
class CD3D11SharedDevice {
public:
    ~CD3D11SharedDevice();

    // Creates the device on first use (under s_deviceMutex) and hands out a reference to it and to
    // its immediate context; a pointer that holds the same object already is left alone. -1 when
    // no device can be created: the pointers stay as they are and the next call tries again.
    int GetDevice(ID3D11Device** device, ID3D11DeviceContext** context);

    static CD3D11SharedDevice* GetInstance();

private:
    Microsoft::WRL::ComPtr<ID3D11Device> m_pDevice;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_pContext;
};

// Guards the shared device's creation and every use of its immediate context.
extern std::mutex s_deviceMutex;
// Guards the one-time load of the shader compiler.
extern std::mutex s_compilerMutex;
extern CD3D11SharedDevice s_sharedDevice;

#endif
