#ifndef NORVAK_RENDER_D3D11_D3D11RENDER_H
#define NORVAK_RENDER_D3D11_D3D11RENDER_H

#include <d3d11.h>
#include <dxgi1_2.h>
#include <wrl/client.h>

#include "render/ISFVideoRender.h"
#include "render/d3d11/YuvShader.h"

// Draws each frame as one textured quad stretched over the window's client area; a pixel shader
// turns the three R8 plane textures into RGB. Every renderer of the process shares one device and
// immediate context; everything else is the renderer's own. One caller at a time (the handle's
// lock); the shared context is used only under s_deviceMutex.
class CD3D11Render : public ISFVideoRender {
public:
    CD3D11Render();
    ~CD3D11Render() override;
    CD3D11Render(const CD3D11Render&) = delete;
    CD3D11Render& operator=(const CD3D11Render&) = delete;

    int Init() override;
    // 1 presented, 0 no frame given, -1 failed. A frame with a NULL plane or a stride that is not
    // positive or below its plane's row width, or a side beyond the device's texture limit, fails
    // before anything of it is read. After the shared device was lost, the next frame rebuilds
    // everything on the new one and is drawn.
    int Render(const VideoFrameInfo* frame, const RECT* srcRect) override;
    // Empties the shared context's slots of what a frame binds, then releases the frame objects
    // (target view, plane textures and views, quad), the swap chain and its factory; always 0.
    // Takes s_deviceMutex.
    int Close() override;
    int AddWindow(HWND hWnd) override;
    int SetParam(unsigned int value) override;
    int SetRenderCallback(RenderCallback callback, void* user) override;

protected:
    // The shader profiles the device runs.
    virtual ShaderTargets GetShaderTargets() const;

    // Protected rather than private so that the benchmark's bare frame loop can work on the very
    // objects the renderer draws with.
    //
    // Sets up on the shared device; a set-up that meets a lost device runs once more on a new one.
    int Create();
    // (Re)creates swap chain and render target view at the window's current client size, with the
    // device's own factory.
    int SwapchainInit();
    int ShaderInit();
    bool IsWindowSizeChanged();
    int UpdateTexture(const VideoFrameInfo* frame);
    int resetTexture(const unsigned int* width, const unsigned int* height);
    // NULL builds the quad of the whole frame.
    bool ResetVertexBuffers(const RECT* srcRect);

    Microsoft::WRL::ComPtr<ID3D11Device> m_pD3D11Device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_pDeviceContext;
    Microsoft::WRL::ComPtr<IDXGISwapChain1> m_pSwapChain;
    ID3D11RenderTargetView* m_pRenderTargetView;
    ID3D11Texture2D* m_pTexture[3];
    ID3D11ShaderResourceView* m_pResourceView[3];
    Microsoft::WRL::ComPtr<ID3D11InputLayout> m_pInputLayout;
    Microsoft::WRL::ComPtr<IDXGIFactory2> m_pDXGIFactory;
    HWND m_hWnd;
    int m_clientWidth;
    int m_clientHeight;
    unsigned int m_textureWidth;
    unsigned int m_textureHeight;
    RenderCallback m_renderCallback;
    void* m_callbackUser;
    RECT m_srcRect;
    ID3D11Buffer* m_pVertexBuffer;
    unsigned char m_fullFrameQuad;
    Microsoft::WRL::ComPtr<ID3D11VertexShader> m_pVertexShader;
    Microsoft::WRL::ComPtr<ID3D11PixelShader> m_pPixelShader;

private:
    void releaseFrameTextures();
    // Whether the failure `hr` of a call on the device means that the device is gone. If so, the
    // shared device is given up (once for all renderers) and this renderer rebuilds at its next
    // frame. Not under s_deviceMutex.
    bool deviceWasLost(HRESULT hr);
    // Lets go of every object of the lost device and sets up again on the shared one; 0 or -1.
    int rebuildOnNewDevice();
    // Everything AddWindow makes, on the device shared now, whose generation it stores; 0 or -1.
    int setUpOnSharedDevice(unsigned int* generation);
    // Lets go of everything made on the device, which leaves the renderer as before AddWindow.
    void releaseDeviceObjects();

    // The generation of the shared device that the renderer was last set up on.
    unsigned int m_deviceGeneration;
    // Present1 failed on the last frame: its line is written once until a present works again.
    bool m_presentFailing;
};

// The window's client-area size; 0 x 0 when it cannot be had.
void GetClientSize(HWND hWnd, int* width, int* height);

#endif
