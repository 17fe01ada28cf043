#include "render/ddraw/DDrawRender.h"

#include "render/RenderLog.h"
#include "render/ScopeExit.h"
#include "render/ddraw/FaultGuard.h"
#include "render/ddraw/SurfaceFormats.h"

namespace {

// YUV surfaces hold their pixels in horizontal pairs, and DirectDraw refuses a source rectangle
// that splits a pair; the rectangle is widened to whole pairs, within the surface where it can be.
// The surface's width is even, so an odd right edge within the frame always moves right.
RECT alignToPixelPairs(const RECT& rect, LONG surfaceWidth)
{
    RECT aligned = rect;
    aligned.left -= aligned.left & 1;
    if ((aligned.right & 1) != 0)
        aligned.right += aligned.right < surfaceWidth ? 1 : -1;
    return aligned;
}

// The YUV surface holds whole pixel pairs and, for YV12, whole chroma rows: a frame of odd size gets
// one column or row more, which the converter fills from the frame's last (an odd-width surface
// also shows wrongly under some drivers, Wine's among them).
unsigned EvenSizeHolding(unsigned size)
{
    return size + (size & 1);
}

const unsigned kInitialSurfaceWidth = 720;
const unsigned kInitialSurfaceHeight = 576;

template <typename T>
void ReleaseAndClear(T** object)
{
    if (*object != nullptr) {
        (*object)->Release();
        *object = nullptr;
    }
}

// An off-screen surface in video memory of the given size and pixel format.
DDSURFACEDESC2 OffscreenSurfaceDesc(unsigned width, unsigned height, const DDPIXELFORMAT& format)
{
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof(DDSURFACEDESC2);
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    desc.ddpfPixelFormat = format;
    return desc;
}

HRESULT LockWholeSurface(IDirectDrawSurface7* surface, DDSURFACEDESC2* desc)
{
    *desc = {};
    desc->dwSize = sizeof(DDSURFACEDESC2);
    return surface->Lock(nullptr, desc, DDLOCK_WAIT, nullptr);
}

struct ConversionCall {
    ColorConvertFunc convert;
    const VideoFrameInfo* frame;
    uint8_t* surface;
    uint32_t pitch;
    int32_t width;
    int32_t height;
};

void RunConversion(void* context)
{
    const ConversionCall& call = *static_cast<const ConversionCall*>(context);
    const size_t planeBytes = static_cast<size_t>(call.pitch) * static_cast<uint32_t>(call.height);
    call.convert(call.frame, call.surface, call.surface + planeBytes,
                 call.surface + planeBytes * 5 / 4, call.pitch, call.width, call.height);
}

} // namespace

CDDrawRender::CDDrawRender()
{
    Init();
}

CDDrawRender::~CDDrawRender()
{
    Close();
}

int CDDrawRender::Init()
{
    m_surfaceWidth = kInitialSurfaceWidth;
    m_surfaceHeight = kInitialSurfaceHeight;
    m_pDirectDraw = nullptr;
    m_pPrimarySurface = nullptr;
    m_pYUVSurface = nullptr;
    m_pBackSurface = nullptr;
    m_hWnd = nullptr;
    m_renderCallback = nullptr;
    m_callbackUser = nullptr;
    m_colorConvert = nullptr;
    m_param = 0;
    m_destRect = {0, 0, 0, 0};
    return 0;
}

int CDDrawRender::Render(const VideoFrameInfo* frame, const RECT* srcRect)
{
    RENDER_LOG(6, "DDrawRender", "CDDrawRender::Render", 321, "Enter Norvak.DDraw Render");
    if (m_pDirectDraw == nullptr) {
        return -1;
    }
    if (frame == nullptr) {
        return 0;
    }
    // Such a frame has no chroma sample to draw it with.
    if (frame->width < 2 || frame->height < 2) {
        RENDER_LOG(Ormix::Direr::logLevelError, "DDrawRender", "CDDrawRender::Render", 322,
                   "Frame refused: %ux%u is below 2 pixels on a side.", frame->width, frame->height);
        return -1;
    }
    const unsigned surfaceWidth = EvenSizeHolding(frame->width);
    const unsigned surfaceHeight = EvenSizeHolding(frame->height);
    // A missing surface (its re-creation failed) is made as for a new size, so that one refused
    // frame does not fail every later frame of the recorded size.
    if (m_pYUVSurface == nullptr || surfaceHeight != m_surfaceHeight || surfaceWidth != m_surfaceWidth) {
        ReleaseAndClear(&m_pYUVSurface);
        {
            CSFAutoMutexLock lock(&m_mutex);
            ReleaseAndClear(&m_pBackSurface);
        }
        if (!CreateOffscreenSurface(m_pDirectDraw, &m_pYUVSurface, surfaceWidth, surfaceHeight)) {
            return -1;
        }
        if (m_renderCallback != nullptr &&
            !CreateBackSurface(m_pDirectDraw, &m_pBackSurface, frame->width, frame->height, m_hWnd)) {
            return -1;
        }
        m_surfaceHeight = surfaceHeight;
        m_surfaceWidth = surfaceWidth;
    }
    if (m_renderCallback != nullptr && m_pBackSurface == nullptr &&
        !CreateBackSurface(m_pDirectDraw, &m_pBackSurface, frame->width, frame->height, m_hWnd)) {
        return -1;
    }
    if (UpdateDestRect() == 0) {
        return 0;
    }
    return DrawFrame(frame, srcRect) ? 0 : -1;
}

int CDDrawRender::Close()
{
    {
        CSFAutoMutexLock lock(&m_mutex);
        ReleaseAndClear(&m_pBackSurface);
    }
    ReleaseAndClear(&m_pYUVSurface);
    ReleaseAndClear(&m_pPrimarySurface);
    ReleaseAndClear(&m_pDirectDraw);
    return 0;
}

int CDDrawRender::AddWindow(HWND hWnd)
{
    return Create(hWnd) ? 0 : -1;
}

int CDDrawRender::SetParam(unsigned int value)
{
    m_param = value;
    return 0;
}

int CDDrawRender::SetRenderCallback(RenderCallback callback, void* user)
{
    CSFAutoMutexLock lock(&m_mutex);
    m_renderCallback = callback;
    m_callbackUser = user;
    return 1;
}

bool CDDrawRender::Create(HWND hWnd)
{
    if (!DDrawInit(&m_pDirectDraw, hWnd) || !CreatePrimarySurface(m_pDirectDraw, &m_pPrimarySurface) ||
        !CreateClipper(m_pDirectDraw, m_pPrimarySurface, hWnd) ||
        !CreateOffscreenSurface(m_pDirectDraw, &m_pYUVSurface, m_surfaceWidth, m_surfaceHeight)) {
        return false;
    }
    m_hWnd = hWnd;
    return true;
}

bool CDDrawRender::DDrawInit(IDirectDraw7** out, HWND hWnd)
{
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(out), IID_IDirectDraw7,
                                  nullptr))) {
        return false;
    }
    return SUCCEEDED((*out)->SetCooperativeLevel(hWnd, DDSCL_NORMAL));
}

bool CDDrawRender::CreatePrimarySurface(IDirectDraw7* dd, IDirectDrawSurface7** out)
{
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof(DDSURFACEDESC2);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return SUCCEEDED(dd->CreateSurface(&desc, out, nullptr));
}

bool CDDrawRender::CreateClipper(IDirectDraw7* dd, IDirectDrawSurface7* primary, HWND hWnd)
{
    IDirectDrawClipper* clipper = nullptr;
    if (FAILED(dd->CreateClipper(0, &clipper, nullptr))) {
        return false;
    }
    // The primary surface keeps the clipper alive.
    const bool attached =
        SUCCEEDED(clipper->SetHWnd(0, hWnd)) && SUCCEEDED(primary->SetClipper(clipper));
    clipper->Release();
    return attached;
}

bool CDDrawRender::CreateOffscreenSurface(IDirectDraw7* dd, IDirectDrawSurface7** out,
                                          unsigned width, unsigned height)
{
    for (int index = 0; index < kTriedYuvSurfaceFormats; ++index) {
        DDSURFACEDESC2 desc = OffscreenSurfaceDesc(width, height, s_yuvSurfaceFormats[index]);
        if (SUCCEEDED(dd->CreateSurface(&desc, out, nullptr))) {
            m_colorConvert = s_colorConverters[index];
            return true;
        }
    }
    return false;
}

bool CDDrawRender::CreateBackSurface(IDirectDraw7* dd, IDirectDrawSurface7** out, unsigned width,
                                     unsigned height, HWND hWnd)
{
    RECT client = {};
    GetClientRect(hWnd, &client);
    POINT topLeft = {client.left, client.top};
    POINT bottomRight = {client.right, client.bottom};
    ClientToScreen(hWnd, &topLeft);
    ClientToScreen(hWnd, &bottomRight);
    if (bottomRight.x - topLeft.x != 0) {
        width = static_cast<unsigned>(bottomRight.x - topLeft.x);
        height = static_cast<unsigned>(bottomRight.y - topLeft.y);
    }
    DDSURFACEDESC2 desc = OffscreenSurfaceDesc(width, height, s_rgb32SurfaceFormat);
    return SUCCEEDED(dd->CreateSurface(&desc, out, nullptr));
}

int CDDrawRender::UpdateDestRect()
{
    RECT screenRect;
    m_deviceList.GetWindowScreenRect(m_hWnd, &screenRect);
    if (EqualRect(&screenRect, &m_destRect)) {
        return 1;
    }
    m_destRect = screenRect;
    // Windows parks a minimised window at negative coordinates.
    if (screenRect.left < 0 && screenRect.top < 0 && screenRect.right < 0 && screenRect.bottom < 0) {
        return 0;
    }
    if (m_pPrimarySurface == nullptr) {
        return 0;
    }
    CSFAutoMutexLock lock(&m_mutex);
    ReleaseAndClear(&m_pBackSurface);
    if (m_renderCallback == nullptr) {
        return 1;
    }
    return CreateBackSurface(m_pDirectDraw, &m_pBackSurface, m_surfaceWidth, m_surfaceHeight, m_hWnd)
               ? 1
               : 0;
}

bool CDDrawRender::DrawFrame(const VideoFrameInfo* frame, const RECT* srcRect)
{
    // No primary surface: a renderer whose binding failed, still asked to draw.
    if (m_pYUVSurface == nullptr || m_pPrimarySurface == nullptr) {
        return false;
    }
    DDSURFACEDESC2 locked;
    HRESULT result = LockWholeSurface(m_pYUVSurface, &locked);
    if (result == DDERR_SURFACELOST) {
        RestoreSurfaces();
        result = LockWholeSurface(m_pYUVSurface, &locked);
    }
    if (FAILED(result)) {
        return false;
    }
    if (locked.lpSurface == nullptr) {
        m_pYUVSurface->Unlock(nullptr);
        return false;
    }
    if (!ConvertInto(frame, locked)) {
        m_pYUVSurface->Unlock(nullptr);
        OutputDebugStringA("m_colorConvert exception\n");
        return false;
    }
    m_pYUVSurface->Unlock(nullptr);

    RECT alignedSource;
    if (srcRect != nullptr) {
        alignedSource = alignToPixelPairs(*srcRect, static_cast<LONG>(m_surfaceWidth));
        srcRect = &alignedSource;
    }
    if (m_renderCallback != nullptr) {
        CSFAutoMutexLock lock(&m_mutex);
        // A callback set from another thread after this frame prepared its surfaces finds none.
        if (m_pBackSurface == nullptr) {
            return false;
        }
        // The callback draws on the frame in the back surface: a frame that does not get there
        // fails, and the window keeps what it showed.
        result = m_pBackSurface->Blt(nullptr, m_pYUVSurface, const_cast<RECT*>(srcRect), 0, nullptr);
        if (result == DD_OK) {
            HDC hdc = nullptr;
            if (m_pBackSurface->GetDC(&hdc) == DD_OK) {
                // Also when the callback throws: a surface whose device context stays taken refuses
                // every later blit and GetDC.
                const ScopeExit releaseDc([this, hdc] { m_pBackSurface->ReleaseDC(hdc); });
                if (m_renderCallback != nullptr) {
                    m_renderCallback(m_hWnd, hdc, m_callbackUser);
                }
            }
            result = m_pPrimarySurface->Blt(&m_destRect, m_pBackSurface, nullptr, DDBLT_ASYNC, nullptr);
        }
    } else {
        result = m_pPrimarySurface->Blt(&m_destRect, m_pYUVSurface, const_cast<RECT*>(srcRect),
                                        DDBLT_ASYNC, nullptr);
    }
    if (result == DDERR_SURFACELOST) {
        RestoreSurfaces();
    }
    return SUCCEEDED(result);
}

// Runs the converter under the fault guard: a frame whose planes cannot be read fails alone.
bool CDDrawRender::ConvertInto(const VideoFrameInfo* frame, const DDSURFACEDESC2& locked)
{
    if (m_colorConvert == nullptr) {
        return true;
    }
    ConversionCall call = {m_colorConvert,
                           frame,
                           static_cast<uint8_t*>(locked.lpSurface),
                           static_cast<uint32_t>(locked.lPitch),
                           static_cast<int32_t>(locked.dwWidth),
                           static_cast<int32_t>(locked.dwHeight)};
    return RunFaultGuarded(RunConversion, &call);
}

void CDDrawRender::RestoreSurfaces()
{
    m_pPrimarySurface->Restore();
    m_pYUVSurface->Restore();
    if (m_renderCallback != nullptr) {
        CSFAutoMutexLock lock(&m_mutex);
        if (m_pBackSurface != nullptr) {
            m_pBackSurface->Restore();
        }
    }
}
