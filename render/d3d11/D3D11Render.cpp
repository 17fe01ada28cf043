#include "render/d3d11/D3D11Render.h"

#include <mutex>

#include "render/d3d11/ComRelease.h"
#include "render/d3d11/D3D11CallGate.h"
#include "render/d3d11/D3D11Log.h"
#include "render/d3d11/D3D11SharedDevice.h"
#include "render/d3d11/D3DCompilerLoader.h"
#include "render/d3d11/QuadVertex.h"
#include "render/d3d11/YuvShader.h"

using Microsoft::WRL::ComPtr;
using Ormix::Direr::logLevelDebug;
using Ormix::Direr::logLevelError;

namespace {

// The factory behind the device. It lives as long as the device and so outlives every swap chain
// made with it: under Wine a swap chain keeps a bare pointer into the outputs of the factory that
// made it, and reads it again when it goes.
HRESULT getDeviceFactory(ID3D11Device* device, IDXGIFactory2** factory)
{
    return callD3D11(D3D11Call::DeviceFactory, device, [device, factory] {
        ComPtr<IDXGIDevice> dxgiDevice;
        HRESULT hr =
            device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(dxgiDevice.GetAddressOf()));
        ComPtr<IDXGIAdapter> adapter;
        if (SUCCEEDED(hr))
            hr = dxgiDevice->GetAdapter(adapter.GetAddressOf());
        if (SUCCEEDED(hr))
            hr = adapter->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(factory));
        return hr;
    });
}

// Empties the context's slots of what a frame binds (target view, plane views, quad). Every
// renderer binds its own for each frame, so this takes nothing from the others, and it also drops
// what a renderer left bound before a failed rebuild.
void unbindFrameObjects(ID3D11DeviceContext* context)
{
    context->OMSetRenderTargets(0, NULL, NULL);
    ID3D11ShaderResourceView* const noViews[3] = {NULL, NULL, NULL};
    context->PSSetShaderResources(0, 3, noViews);
    ID3D11Buffer* const noBuffer = NULL;
    const UINT zero = 0;
    context->IASetVertexBuffers(0, 1, &noBuffer, &zero, &zero);
}

} // namespace

CD3D11Render::CD3D11Render()
    : m_pRenderTargetView(NULL),
      m_pTexture{NULL, NULL, NULL},
      m_pResourceView{NULL, NULL, NULL},
      m_hWnd(NULL),
      m_clientWidth(0),
      m_clientHeight(0),
      m_textureWidth(0),
      m_textureHeight(0),
      m_renderCallback(NULL),
      m_callbackUser(NULL),
      m_srcRect{0, 0, 0, 0},
      m_pVertexBuffer(NULL),
      m_fullFrameQuad(0),
      m_deviceGeneration(0),
      m_presentFailing(false)
{
}

// The reference-counted members go after Close, in reverse order of declaration; the shared
// device itself lives on in s_sharedDevice.
CD3D11Render::~CD3D11Render()
{
    CD3D11Render::Close();
}

int CD3D11Render::Init()
{
    return 1;
}

int CD3D11Render::Close()
{
    {
        // What the last frame bound would otherwise keep the target view, and through it the swap
        // chain and the window's back buffer, alive after the close. The swap chain goes under the
        // lock, as in SwapchainInit, and before its factory.
        std::lock_guard<std::mutex> lock(s_deviceMutex);
        if (m_pDeviceContext)
            unbindFrameObjects(m_pDeviceContext.Get());
        releaseAndClear(m_pRenderTargetView);
        m_pSwapChain.Reset();
    }
    m_pDXGIFactory.Reset();
    releaseFrameTextures();
    releaseAndClear(m_pVertexBuffer);
    return 0;
}

void CD3D11Render::releaseFrameTextures()
{
    for (int i = 0; i < 3; ++i) {
        releaseAndClear(m_pTexture[i]);
        releaseAndClear(m_pResourceView[i]);
    }
}

int CD3D11Render::SetParam(unsigned int)
{
    return 0;
}

int CD3D11Render::SetRenderCallback(RenderCallback callback, void* user)
{
    m_renderCallback = callback;
    m_callbackUser = user;
    return 0;
}

int CD3D11Render::AddWindow(HWND hWnd)
{
    m_hWnd = hWnd;
    if (Create() >= 0)
        return 0;
    RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::AddWindow", 669, "CD3D11Render AddWindow failed.");
    Close();
    return -1;
}

int CD3D11Render::Create()
{
    if (m_hWnd == NULL) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Create", 646, "m_hWnd is NULL in Create.");
        return -1;
    }
    unsigned int generation = 0;
    if (setUpOnSharedDevice(&generation) == 0)
        return 0;
    // The device was lost while the set-up ran: a new one can be made at once, so an open at the
    // moment of a driver reset still gives a handle that draws.
    if (s_sharedDevice.Generation() == generation)
        return -1;
    releaseDeviceObjects();
    return setUpOnSharedDevice(&generation);
}

int CD3D11Render::setUpOnSharedDevice(unsigned int* generation)
{
    // Without a device the swap chain cannot be made, and that step reports the failure.
    s_sharedDevice.GetDevice(m_pD3D11Device.GetAddressOf(), m_pDeviceContext.GetAddressOf(), generation);
    if (SwapchainInit() != 0) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Create", 653, "SwapchainInit failed in Create.");
        return -1;
    }
    GetClientSize(m_hWnd, &m_clientWidth, &m_clientHeight);
    if (ShaderInit() != 0)
        return -1;
    // Only a complete set-up counts: after a partial one the next frame sets up again.
    m_deviceGeneration = *generation;
    return 0;
}

bool CD3D11Render::deviceWasLost(HRESULT hr)
{
    if (!m_pD3D11Device)
        return false;
    if (hr != DXGI_ERROR_DEVICE_REMOVED && hr != DXGI_ERROR_DEVICE_RESET &&
        SUCCEEDED(deviceRemovedReason(m_pD3D11Device.Get())))
        return false;
    s_sharedDevice.GiveUpLost(m_pD3D11Device.Get(), hr);
    return true;
}

void CD3D11Render::releaseDeviceObjects()
{
    Close();
    m_pPixelShader.Reset();
    m_pVertexShader.Reset();
    m_pInputLayout.Reset();
    m_pDeviceContext.Reset();
    m_pD3D11Device.Reset();
    // As after AddWindow: no plane textures, and the buffer holds the full-frame quad of ShaderInit.
    m_textureWidth = 0;
    m_textureHeight = 0;
    m_srcRect = {0, 0, 0, 0};
    m_fullFrameQuad = 0;
}

int CD3D11Render::rebuildOnNewDevice()
{
    releaseDeviceObjects();
    if (Create() != 0)
        return -1;
    RENDER_LOG(logLevelDebug, D3D11_LOG_SOURCE, "CD3D11Render::Render", 140, "CD3D11Render rebuilt on a new device.");
    return 0;
}

int CD3D11Render::SwapchainInit()
{
    {
        std::lock_guard<std::mutex> lock(s_deviceMutex);
        m_pSwapChain.Reset();
    }
    releaseAndClear(m_pRenderTargetView);
    m_pDXGIFactory.Reset();
    if (m_hWnd == NULL)
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::SwapchainInit", 269,
                   "m_hWnd is NULL in SwapchainInit.");

    // Width and height 0: DXGI takes the client area's size. GDI-compatible for the render callback.
    DXGI_SWAP_CHAIN_DESC1 description = {};
    description.Width = 0;
    description.Height = 0;
    description.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    description.Stereo = FALSE;
    description.SampleDesc.Count = 1;
    description.SampleDesc.Quality = D3D11_STANDARD_MULTISAMPLE_PATTERN;
    description.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    description.BufferCount = 1;
    description.Scaling = DXGI_SCALING_STRETCH;
    description.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    description.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    description.Flags = DXGI_SWAP_CHAIN_FLAG_GDI_COMPATIBLE;

    // Without a device there is no factory either; the creation below refuses and reports it.
    HRESULT hr = m_pD3D11Device ? getDeviceFactory(m_pD3D11Device.Get(), m_pDXGIFactory.GetAddressOf()) : S_OK;
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::SwapchainInit", 291,
                   "CreateDXGIFactory IDXGIFactory2 Failed. hr:%x", static_cast<unsigned int>(hr));
        return -1;
    }

    ComPtr<ID3D11Texture2D> backBuffer;
    {
        std::lock_guard<std::mutex> lock(s_deviceMutex);
        // DXGI on Windows refuses a missing device or a window that is gone with this result; not
        // every DXGI checks, so the call is refused here alike.
        const bool usable = m_pD3D11Device && IsWindow(m_hWnd);
        hr = usable ? callD3D11(D3D11Call::CreateSwapChain, m_pD3D11Device.Get(),
                                [this, &description] {
                                    return m_pDXGIFactory->CreateSwapChainForHwnd(
                                        m_pD3D11Device.Get(), m_hWnd, &description, NULL, NULL,
                                        m_pSwapChain.ReleaseAndGetAddressOf());
                                })
                    : DXGI_ERROR_INVALID_CALL;
        if (FAILED(hr)) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::SwapchainInit", 301,
                       "CreateSwapChainForHwnd. hr:%x", static_cast<unsigned int>(hr));
        } else {
            hr = callD3D11(D3D11Call::SwapChainBuffer, m_pD3D11Device.Get(), [this, &backBuffer] {
                return m_pSwapChain->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                               reinterpret_cast<void**>(backBuffer.GetAddressOf()));
            });
            if (FAILED(hr))
                RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::SwapchainInit", 309, "GetBuffer failed.");
        }
    }
    if (SUCCEEDED(hr)) {
        hr = callD3D11(D3D11Call::CreateTargetView, m_pD3D11Device.Get(), [this, &backBuffer] {
            return m_pD3D11Device->CreateRenderTargetView(backBuffer.Get(), NULL, &m_pRenderTargetView);
        });
        backBuffer.Reset();
        if (FAILED(hr))
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::SwapchainInit", 318,
                       "CreateRenderTargetView failed.");
    }
    if (FAILED(hr)) {
        deviceWasLost(hr);
        return -1;
    }
    return 0;
}

ShaderTargets CD3D11Render::GetShaderTargets() const
{
    return shaderTargetsFor(m_pD3D11Device->GetFeatureLevel());
}

int CD3D11Render::ShaderInit()
{
    if (!LoadD3dcompiler())
        return -1;
    const ShaderTargets targets = GetShaderTargets();
    ComPtr<ID3DBlob> vertexCode;
    ComPtr<ID3DBlob> pixelCode;
    HRESULT hr = s_pfnD3DCompile(s_yuvShaderSource, s_yuvShaderSourceSize, NULL, NULL, NULL, "VS", targets.vertex,
                                 D3DCOMPILE_ENABLE_STRICTNESS, 0, vertexCode.GetAddressOf(), NULL);
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::ShaderInit", 524, "D3DX11Compile Shader.VS Failed.");
        return -1;
    }
    hr = s_pfnD3DCompile(s_yuvShaderSource, s_yuvShaderSourceSize, NULL, NULL, NULL, "PS", targets.pixel,
                         D3DCOMPILE_ENABLE_STRICTNESS, 0, pixelCode.GetAddressOf(), NULL);
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::ShaderInit", 542, "D3DX11Compile Shader.PS Failed.");
        return -1;
    }

    // Without both shaders nothing could be drawn: the renderer fails rather than show black frames.
    int failedLine = 556;
    const char* failedCall = "CreateVertexShader";
    hr = callD3D11(D3D11Call::CreateVertexShader, m_pD3D11Device.Get(), [this, &vertexCode] {
        return m_pD3D11Device->CreateVertexShader(vertexCode->GetBufferPointer(), vertexCode->GetBufferSize(), NULL,
                                                  m_pVertexShader.ReleaseAndGetAddressOf());
    });
    if (SUCCEEDED(hr)) {
        failedLine = 560;
        failedCall = "CreatePixelShader";
        hr = callD3D11(D3D11Call::CreatePixelShader, m_pD3D11Device.Get(), [this, &pixelCode] {
            return m_pD3D11Device->CreatePixelShader(pixelCode->GetBufferPointer(), pixelCode->GetBufferSize(), NULL,
                                                     m_pPixelShader.ReleaseAndGetAddressOf());
        });
    }
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::ShaderInit", failedLine, "%s failed. hr:%x",
                   failedCall, static_cast<unsigned int>(hr));
        deviceWasLost(hr);
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(s_deviceMutex);
        m_pDeviceContext->VSSetShader(m_pVertexShader.Get(), NULL, 0);
        m_pDeviceContext->PSSetShader(m_pPixelShader.Get(), NULL, 0);
    }

    const D3D11_INPUT_ELEMENT_DESC layout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    hr = callD3D11(D3D11Call::CreateInputLayout, m_pD3D11Device.Get(), [this, &layout, &vertexCode] {
        return m_pD3D11Device->CreateInputLayout(layout, 2, vertexCode->GetBufferPointer(),
                                                 vertexCode->GetBufferSize(), m_pInputLayout.ReleaseAndGetAddressOf());
    });
    {
        std::lock_guard<std::mutex> lock(s_deviceMutex);
        m_pDeviceContext->IASetInputLayout(m_pInputLayout.Get());
    }
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::ShaderInit", 603, "CreateInputLayout failed. hr:%x",
                   static_cast<unsigned int>(hr));
        deviceWasLost(hr);
        return -1;
    }

    QuadVertex vertices[quadVertexCount];
    buildQuad(fullFrameEdges, vertices);
    releaseAndClear(m_pVertexBuffer);
    hr = createQuadBuffer(m_pD3D11Device.Get(), vertices, &m_pVertexBuffer);
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::ShaderInit", 635, "CreateBuffer failed. hr:%x",
                   static_cast<unsigned int>(hr));
        deviceWasLost(hr);
        return -1;
    }
    RENDER_LOG(logLevelDebug, D3D11_LOG_SOURCE, "CD3D11Render::ShaderInit", 638, "CD3D11Render ShaderInit Success.");
    return 0;
}

bool CD3D11Render::IsWindowSizeChanged()
{
    int width = 0;
    int height = 0;
    GetClientSize(m_hWnd, &width, &height);
    return width != m_clientWidth || height != m_clientHeight;
}

void GetClientSize(HWND hWnd, int* width, int* height)
{
    RECT client = {0, 0, 0, 0};
    GetClientRect(hWnd, &client);
    *width = client.right - client.left;
    *height = client.bottom - client.top;
}
