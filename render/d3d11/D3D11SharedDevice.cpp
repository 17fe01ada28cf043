#include "render/d3d11/D3D11SharedDevice.h"

#include "render/d3d11/D3D11CallGate.h"
#include "render/d3d11/D3D11Log.h"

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

int CD3D11SharedDevice::GetDevice(ID3D11Device** device, ID3D11DeviceContext** context, unsigned int* generation)
{
    std::lock_guard<std::mutex> lock(s_deviceMutex);
    if (m_pDevice) {
        const HRESULT reason = deviceRemovedReason(m_pDevice.Get());
        if (FAILED(reason))
            giveUp(reason, reason);
    }
    if (generation != NULL)
        *generation = m_generation.load(std::memory_order_relaxed);
    if (!m_pDevice) {
        m_pContext.Reset();
        m_pDevice.Reset();
        const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                            D3D_FEATURE_LEVEL_10_0};
        HRESULT hr = callD3D11(D3D11Call::CreateDevice, NULL, [this, &levels] {
            return D3D11CreateDevice(NULL, D3D_DRIVER_TYPE_HARDWARE, NULL, 0, levels, 3, D3D11_SDK_VERSION,
                                     &m_pDevice, NULL, &m_pContext);
        });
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

void CD3D11SharedDevice::GiveUpLost(ID3D11Device* device, HRESULT failure)
{
    std::lock_guard<std::mutex> lock(s_deviceMutex);
    // Another renderer may have given it up already, and a new device may be shared by now.
    if (device != NULL && device == m_pDevice.Get())
        giveUp(failure, deviceRemovedReason(device));
}

void CD3D11SharedDevice::giveUp(HRESULT failure, HRESULT reason)
{
    RENDER_LOG(Ormix::Direr::logLevelError, D3D11_LOG_SOURCE, "CD3D11SharedDevice::GiveUpLost", 100,
               "Direct3D 11 device lost (hr:%x, reason:%x): a new one is made.", static_cast<unsigned int>(failure),
               static_cast<unsigned int>(reason));
    m_pContext.Reset();
    m_pDevice.Reset();
    m_generation.fetch_add(1, std::memory_order_release);
}

void CD3D11SharedDevice::AbandonAtProcessExit()
{
    m_pContext.Detach();
    m_pDevice.Detach();
}

CD3D11SharedDevice* CD3D11SharedDevice::GetInstance()
{
    return &s_sharedDevice;
}
