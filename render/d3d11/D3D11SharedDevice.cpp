#include "render/d3d11/D3D11SharedDevice.h"

// Built in this order, destroyed in the reverse: the device holder goes before the mutexes.
std::mutex s_deviceMutex;
std::mutex s_compilerMutex;
CD3D11SharedDevice s_sharedDevice;

namespace {

template <typename T>
void shareReference(T** target, T* source)
{
    if (*target == source)
        return;
    T* former = *target;
    source->AddRef();
    *target = source;
    if (former != NULL)
        former->Release();
}

} // namespace

CD3D11SharedDevice::~CD3D11SharedDevice()
{
    m_pContext.Reset();
    m_pDevice.Reset();
}

int CD3D11SharedDevice::GetDevice(ID3D11Device** device, ID3D11DeviceContext** context)
{
    std::lock_guard<std::mutex> lock(s_deviceMutex);
    if (!m_pDevice) {
        m_pContext.Reset();
        m_pDevice.Reset();
        const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                            D3D_FEATURE_LEVEL_10_0};
        HRESULT hr = D3D11CreateDevice(NULL, D3D_DRIVER_TYPE_HARDWARE, NULL, 0, levels, 3, D3D11_SDK_VERSION,
                                       &m_pDevice, NULL, &m_pContext);
        if (FAILED(hr)) {
            m_pContext.Reset();
            m_pDevice.Reset();
            return -1;
        }
    }
    shareReference(device, m_pDevice.Get());
    shareReference(context, m_pContext.Get());
    return 0;
}

CD3D11SharedDevice* CD3D11SharedDevice::GetInstance()
{
    return &s_sharedDevice;
}
