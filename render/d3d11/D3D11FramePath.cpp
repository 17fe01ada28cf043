/*
 * Draws one YUV frame per call. Render checks the record, brings the device, swap chain, plane
 * textures and quad up to date, and then draws and presents. The preparing steps take
 * s_deviceMutex themselves where they need it, so Render locks it only after them and holds it
 * through the present. UpdateTexture must come before ResetVertexBuffers, which divides by the
 * frame size stored there. When a call made through the gate fails, deviceWasLost finds out
 * whether the shared device is gone, and a later frame then rebuilds on a new one.
 */
#include "render/d3d11/D3D11Render.h"

#include <mutex>

#include "render/ScopeExit.h"
#include "render/d3d11/ComRelease.h"
#include "render/d3d11/D3D11CallGate.h"
#include "render/d3d11/D3D11Log.h"
#include "render/d3d11/D3D11SharedDevice.h"
#include "render/d3d11/QuadVertex.h"

using Microsoft::WRL::ComPtr;
using Ormix::Direr::logLevelDebug;
using Ormix::Direr::logLevelError;
using Ormix::Direr::logLevelWarn;

namespace {

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Below 2 pixels a side has no chroma sample of its own: its plane texture would be empty. A
// refused frame gets its one error line.
bool sizeDrawable(const VideoFrameInfo& frame)
{
    if (frame.width >= 2 && frame.height >= 2)
        return true;
    RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 130,
               "Frame refused: %ux%u is below 2 pixels on a side.", frame.width, frame.height);
    return false;
}

// Whether the upload can read every plane, as far as the record can tell: each plane is there and
// its rows lie at least its row width apart. The upload reads the negative stride of a bottom-up
// picture far outside the plane. A refused frame gets its one error line.
bool planesReadable(const VideoFrameInfo& frame)
{
    static const char planeNames[3] = {'Y', 'U', 'V'};
    for (int i = 0; i < 3; ++i) {
        // A 1920 pixel wide frame needs rows of 1920 bytes for Y and 960 for U and V.
        const unsigned int rowWidth = i == 0 ? frame.width : frame.width >> 1;
        if (frame.planes[i] == NULL) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 128,
                       "Frame refused: the %c plane is NULL.", planeNames[i]);
            return false;
        }
        // The sign is tested first: cast to unsigned, a stride of -1920 would become a huge number
        // and pass the width test.
        if (frame.strides[i] <= 0 || static_cast<unsigned int>(frame.strides[i]) < rowWidth) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 129,
                       "Frame refused: the %c plane's stride %d is not positive or below its row width %u.",
                       planeNames[i], frame.strides[i], rowWidth);
            return false;
        }
    }
    return true;
}

} // namespace

// Returns 1 when the frame was presented, 0 for a NULL frame, which is ignored, and -1 when it was
// refused or a step failed.
int CD3D11Render::Render(const VideoFrameInfo* frame, const RECT* srcRect)
{
    RENDER_LOG(logLevelDebug, D3D11_LOG_SOURCE, "CD3D11Render::Render", 126, "Enter Norvak.D3D11 Render");
    if (frame == NULL)
        return 0;
    if (!sizeDrawable(*frame) || !planesReadable(*frame))
        return -1;
    // The device is shared, so another renderer may have replaced it since the last frame. A
    // failed rebuild leaves m_deviceGeneration as it was, and the next frame tries again.
    if (m_deviceGeneration != s_sharedDevice.Generation() && rebuildOnNewDevice() != 0)
        return -1;
    // A failed SwapchainInit leaves the target view NULL, so the second test repeats the attempt
    // on the next frame even if the window keeps its size.
    if (IsWindowSizeChanged() || m_pRenderTargetView == NULL) {
        if (SwapchainInit() != 0) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 138,
                       "SwapchainInit Failed in Windows size Changed.");
            return -1;
        }
        GetClientSize(m_hWnd, &m_clientWidth, &m_clientHeight);
    }
    if (!m_pD3D11Device || !m_pDeviceContext)
        return -1;
    // A rectangle quad holds fractions of the frame size it was built for.
    const bool frameSizeChanged = frame->width != m_textureWidth || frame->height != m_textureHeight;
    // This call overwrites the stored size, so frameSizeChanged has to be worked out before it.
    if (UpdateTexture(frame) != 0)
        return -1;

    if (srcRect != NULL) {
        if (m_fullFrameQuad != 0 || m_pVertexBuffer == NULL || frameSizeChanged || !sameRect(*srcRect, m_srcRect)) {
            if (!ResetVertexBuffers(srcRect))
                return -1;
            // Recorded only once the new buffer exists. Later frames with the same rectangle and
            // size then reuse it.
            m_srcRect = *srcRect;
            m_fullFrameQuad = 0;
        }
    } else if (m_fullFrameQuad == 0 || m_pVertexBuffer == NULL) {
        // The full-frame quad does not depend on the frame size, so a new size alone does not
        // rebuild it.
        if (!ResetVertexBuffers(NULL))
            return -1;
        m_fullFrameQuad = 1;
    }

    // Held from binding this renderer's quad, target and views to the present, so that no other
    // renderer's work on the shared context comes in between.
    std::unique_lock<std::mutex> lock(s_deviceMutex);
    ID3D11DeviceContext* context = m_pDeviceContext.Get();
    const UINT stride = sizeof(QuadVertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, &m_pVertexBuffer, &stride, &offset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The swap effect is DISCARD, which leaves the back buffer's content undefined after a
    // present, so each frame starts from opaque black.
    context->ClearRenderTargetView(m_pRenderTargetView, black);
    context->OMSetRenderTargets(1, &m_pRenderTargetView, NULL);
    D3D11_VIEWPORT viewport = {0.0f, 0.0f, static_cast<float>(m_clientWidth), static_cast<float>(m_clientHeight),
                               0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
    // Slots 0, 1 and 2 take the Y, U and V views, in the order of the record's planes.
    context->PSSetShaderResources(0, 3, m_pResourceView);
    // Six vertices make the quad's two triangles. The shaders and the input layout are not bound
    // here: ShaderInit has set them on the shared context, where they stay between frames.
    context->Draw(6, 0);

    ComPtr<IDXGISurface1> surface;
    HRESULT hr = callD3D11(D3D11Call::FrameSurface, m_pD3D11Device.Get(), [this, &surface] {
        return m_pSwapChain->GetBuffer(0, __uuidof(IDXGISurface1), reinterpret_cast<void**>(surface.GetAddressOf()));
    });
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 223,
                   "m_pSwapChain->GetBuffer uuidof IDXGISurface1 Failed.hr:%x", static_cast<unsigned int>(hr));
        // deviceWasLost is called with the mutex free, here and everywhere else in this file.
        lock.unlock();
        deviceWasLost(hr);
        return -1;
    }
    if (m_renderCallback != NULL) {
        HDC hdc = NULL;
        // FALSE keeps what was just drawn, so the callback paints on top of the picture.
        hr = surface->GetDC(FALSE, &hdc);
        if (FAILED(hr))
            RENDER_LOG(logLevelWarn, D3D11_LOG_SOURCE, "CD3D11Render::Render", 232, "GetDC Error.hr:%x",
                       static_cast<unsigned int>(hr));
        // Also when the callback throws: a device context left taken makes every later GetDC fail.
        const ScopeExit releaseDc([&surface] { surface->ReleaseDC(NULL); });
        // Runs with s_deviceMutex held, and that mutex is not recursive: the callback must not
        // draw with or close a Direct3D 11 renderer on this thread, and a slow one holds up the
        // frames of the others.
        m_renderCallback(m_hWnd, hdc, m_callbackUser);
    }
    // The device context is already back, because releaseDc ran at the end of the block above;
    // DXGI wants it returned before the present.
    surface.Reset();
    hr = callD3D11(D3D11Call::Present, m_pD3D11Device.Get(), [this] {
        DXGI_PRESENT_PARAMETERS present = {0, NULL, NULL, NULL};
        // Sync interval 0 presents without waiting for the vertical blank, and zero dirty
        // rectangles mean the whole buffer.
        return m_pSwapChain->Present1(0, 0, &present);
    });
    lock.unlock();
    // DXGI_STATUS_OCCLUDED is a success code, so a frame for a covered window still counts as
    // presented.
    if (FAILED(hr)) {
        // A device that is gone is reported once for all renderers; any other failure once per run
        // of failing frames.
        if (deviceWasLost(hr))
            return -1;
        if (!m_presentFailing)
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 240, "Present1 failed. hr:%x",
                       static_cast<unsigned int>(hr));
        m_presentFailing = true;
        return -1;
    }
    // If frames 10 to 12 fail and 13 succeeds, the log gets one line at frame 10 and this one at
    // frame 13.
    if (m_presentFailing) {
        m_presentFailing = false;
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::Render", 241, "Present1 works again.");
    }
    return 1;
}

// Uploads the three planes, first remaking all textures and views when the size is new or one of
// them is missing. Needs a device and a context, which Render has checked.
int CD3D11Render::UpdateTexture(const VideoFrameInfo* frame)
{
    if (frame == NULL)
        return -1;
    const unsigned int width = frame->width;
    const unsigned int height = frame->height;
    if (width != m_textureWidth || height != m_textureHeight || m_pTexture[0] == NULL || m_pTexture[1] == NULL ||
        m_pTexture[2] == NULL || m_pResourceView[0] == NULL || m_pResourceView[1] == NULL ||
        m_pResourceView[2] == NULL) {
        // Not every driver refuses a texture beyond its level's limit; the frame is refused alike
        // everywhere.
        const unsigned int limit = m_pD3D11Device->GetFeatureLevel() >= D3D_FEATURE_LEVEL_11_0
                                       ? D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION
                                       : D3D10_REQ_TEXTURE2D_U_OR_V_DIMENSION;
        // At feature level 11_0 the limit is 16384 pixels a side, below it 8192: a frame 10000
        // wide passes on the first and is refused on the second. Refusing before resetTexture
        // keeps the current textures usable for the next frame that fits.
        if (width > limit || height > limit) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::UpdateTexture", 340,
                       "Frame refused: %ux%u is beyond the device's texture limit of %u.", width, height, limit);
            return -1;
        }
        if (resetTexture(&width, &height) != 0)
            return -1;
        // Stored only after success. If resetTexture fails, the old size stays although its
        // textures are gone, and the NULL tests above catch a following frame of that old size.
        m_textureWidth = width;
        m_textureHeight = height;
    }
    // An immediate context is not thread-safe, and this one is shared by the renderers.
    std::lock_guard<std::mutex> lock(s_deviceMutex);
    // The stride is the source row pitch, so padding is skipped: with width 1910 and stride 1920,
    // the last 10 bytes of each row are not uploaded. The record carries no buffer sizes, so the
    // host must supply planes that really hold all their rows.
    for (int i = 0; i < 3; ++i)
        m_pDeviceContext->UpdateSubresource(m_pTexture[i], 0, NULL, frame->planes[i], frame->strides[i], 0);
    return 0;
}

// Replaces the plane textures and their views. After a failure the members may be partly filled;
// the next call releases the leftovers before it starts.
int CD3D11Render::resetTexture(const unsigned int* width, const unsigned int* height)
{
    // The log line of each creation step and the call it names.
    struct Step {
        int line;
        const char* text;
    };
    static const Step textureSteps[3] = {
        {354, "m_pD3D11Device->CreateTexture2D(&texturesDesc, NULL, &m_pTexture[0])"},
        {359, "m_pD3D11Device->CreateTexture2D(&texturesDesc, NULL, &m_pTexture[1])"},
        {360, "m_pD3D11Device->CreateTexture2D(&texturesDesc, NULL, &m_pTexture[2])"},
    };
    static const Step viewSteps[3] = {
        {368, "m_pD3D11Device->CreateShaderResourceView(m_pTexture[0], &resourceViewDesc, &m_pResourceView[0])"},
        {369, "m_pD3D11Device->CreateShaderResourceView(m_pTexture[1], &resourceViewDesc, &m_pResourceView[1])"},
        {370, "m_pD3D11Device->CreateShaderResourceView(m_pTexture[2], &resourceViewDesc, &m_pResourceView[2])"},
    };

    releaseFrameTextures();
    D3D11_TEXTURE2D_DESC texturesDesc = {};
    texturesDesc.MipLevels = 1;
    texturesDesc.ArraySize = 1;
    // One byte per texel, which the shader reads as 0.0 to 1.0, so 255 becomes 1.0.
    texturesDesc.Format = DXGI_FORMAT_R8_UNORM;
    texturesDesc.SampleDesc.Count = 1;
    texturesDesc.SampleDesc.Quality = 0;
    texturesDesc.Usage = D3D11_USAGE_DEFAULT;
    texturesDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    for (int i = 0; i < 3; ++i) {
        // Chroma planes are half the luma size, rounded down.
        texturesDesc.Width = i == 0 ? *width : *width >> 1;
        // A 1919x1079 frame gets 959x539 chroma textures, the same rounding as the row width in
        // planesReadable.
        texturesDesc.Height = i == 0 ? *height : *height >> 1;
        HRESULT hr = callD3D11(D3D11Call::CreateTexture, m_pD3D11Device.Get(), [this, &texturesDesc, i] {
            return m_pD3D11Device->CreateTexture2D(&texturesDesc, NULL, &m_pTexture[i]);
        });
        if (FAILED(hr)) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::resetTexture", textureSteps[i].line,
                       "%s error,err code:%d", textureSteps[i].text, static_cast<int>(hr));
            // The result is not needed, as the frame fails either way; the call matters because it
            // gives up a dead shared device.
            deviceWasLost(hr);
            return -1;
        }
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC resourceViewDesc = {};
    resourceViewDesc.Format = DXGI_FORMAT_R8_UNORM;
    resourceViewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    resourceViewDesc.Texture2D.MostDetailedMip = 0;
    resourceViewDesc.Texture2D.MipLevels = 1;
    for (int i = 0; i < 3; ++i) {
        HRESULT hr = callD3D11(D3D11Call::CreateTextureView, m_pD3D11Device.Get(), [this, &resourceViewDesc, i] {
            return m_pD3D11Device->CreateShaderResourceView(m_pTexture[i], &resourceViewDesc, &m_pResourceView[i]);
        });
        if (FAILED(hr)) {
            RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::resetTexture", viewSteps[i].line,
                       "%s error,err code:%d", viewSteps[i].text, static_cast<int>(hr));
            deviceWasLost(hr);
            return -1;
        }
    }
    return 0;
}

// Builds the quad for a source rectangle in frame pixels, or for the whole frame when srcRect is
// NULL. The divisions rely on the stored texture size being at least 2 on each side, which Render
// ensures by refusing smaller frames and calling UpdateTexture first.
bool CD3D11Render::ResetVertexBuffers(const RECT* srcRect)
{
    QuadEdges edges = fullFrameEdges;
    if (srcRect != NULL) {
        // Neither clamped nor ordered: edges beyond the frame sample its border texels, and
        // left > right or top > bottom mirror the picture.
        const float width = static_cast<float>(static_cast<int>(m_textureWidth));
        const float height = static_cast<float>(static_cast<int>(m_textureHeight));
        // In a 1920x1080 frame, the rectangle 480, 270, 1440, 810 gives the edges 0.25, 0.25, 0.75
        // and 0.75.
        edges.left = static_cast<float>(srcRect->left) / width;
        edges.top = static_cast<float>(srcRect->top) / height;
        edges.right = static_cast<float>(srcRect->right) / width;
        edges.bottom = static_cast<float>(srcRect->bottom) / height;
    }
    QuadVertex vertices[quadVertexCount];
    buildQuad(edges, vertices);
    // The old buffer has to go first, since the new pointer is written over the member. If
    // creation fails, Render finds no buffer on the next frame and builds the quad again.
    releaseAndClear(m_pVertexBuffer);
    HRESULT hr = createQuadBuffer(m_pD3D11Device.Get(), vertices, &m_pVertexBuffer);
    if (FAILED(hr)) {
        RENDER_LOG(logLevelError, D3D11_LOG_SOURCE, "CD3D11Render::ResetVertexBuffers", 449,
                   "CreateBuffer failed. hr:%x", static_cast<unsigned int>(hr));
        deviceWasLost(hr);
        return false;
    }
    return true;
}
