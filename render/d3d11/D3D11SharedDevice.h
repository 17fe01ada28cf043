#ifndef NORVAK_RENDER_D3D11_D3D11SHAREDDEVICE_H
#define NORVAK_RENDER_D3D11_D3D11SHAREDDEVICE_H

#include <atomic>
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
    // no device can be created: the pointers stay as they are and the next call tries again. A held
    // device that reports itself removed is given up and made anew first. `generation`, when given,
    // receives the generation of the device handed out, or the current one when none is made.
    int GetDevice(ID3D11Device** device, ID3D11DeviceContext** context, unsigned int* generation = NULL);

    // Counts the devices given up: a renderer built on a device of an older generation rebuilds on
    // the new one. A plain read without the lock, cheap enough for every frame.
    unsigned int Generation() const { return m_generation.load(std::memory_order_acquire); }

    // Gives up `device` when it is still the shared one, saying why (`failure`, the HRESULT that
    // showed the loss); the next GetDevice makes a new device. Renderers keep their own references
    // to the old one until they rebuild. Takes s_deviceMutex.
    void GiveUpLost(ID3D11Device* device, HRESULT failure);

    static CD3D11SharedDevice* GetInstance();

    // When the process ends, its other threads are gone before the library's statics are destroyed;
    // releasing the device then waits forever for the driver's own worker thread. The system frees
    // everything at that point anyway, so the holder lets go of its references without releasing.
    void AbandonAtProcessExit();

private:
    void giveUp(HRESULT failure, HRESULT reason);

    Microsoft::WRL::ComPtr<ID3D11Device> m_pDevice;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_pContext;
    std::atomic<unsigned int> m_generation{0};
};

// Guards the shared device's creation and every use of its immediate context.
extern std::mutex s_deviceMutex;
// Guards the one-time load of the shader compiler.
extern std::mutex s_compilerMutex;
extern CD3D11SharedDevice s_sharedDevice;

#endif
