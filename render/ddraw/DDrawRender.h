#ifndef NORVAK_RENDER_DDRAW_DDRAWRENDER_H
#define NORVAK_RENDER_DDRAW_DDRAWRENDER_H

#include <cstdint>

#include <windows.h>

#include <ddraw.h>

#include "render/ISFVideoRender.h"
#include "render/SFMutex.h"
#include "render/ddraw/ColorConvert.h"
#include "render/ddraw/DDrawDeviceList.h"

// Draws frames with DirectDraw 7 in a window: each frame is converted into an off-screen YUV surface
// of its size rounded up to even, then stretched onto the primary surface at the window's client area
// (through an RGB back surface of the client size while a render callback is set). Lost surfaces are
// restored and the frame that found them lost fails. Failures are results; only a frame below 2
// pixels on a side, which is refused, also has an error line.
class CDDrawRender : public ISFVideoRender {
public:
    CDDrawRender();
    ~CDDrawRender() override;
    CDDrawRender(const CDDrawRender&) = delete;
    CDDrawRender& operator=(const CDDrawRender&) = delete;

    int Init() override;
    // 0 when drawn or skipped (a NULL frame, the first frame of a minimised window), -1 on failure.
    int Render(const VideoFrameInfo* frame, const RECT* srcRect) override;
    int Close() override;
    int AddWindow(HWND hWnd) override;
    int SetParam(unsigned int value) override;
    int SetRenderCallback(RenderCallback callback, void* user) override;

    // The surface creation steps, on the DirectDraw object given. The object itself comes from a
    // virtual step, so that a driver with other abilities can stand in for the display's.
    virtual bool DDrawInit(IDirectDraw7** out, HWND hWnd);
    bool CreatePrimarySurface(IDirectDraw7* dd, IDirectDrawSurface7** out);
    bool CreateClipper(IDirectDraw7* dd, IDirectDrawSurface7* primary, HWND hWnd);
    // The first of the tried YUV formats that the driver accepts; sets the converter to match.
    bool CreateOffscreenSurface(IDirectDraw7* dd, IDirectDrawSurface7** out, unsigned width,
                                unsigned height);
    // At the window's client size, or at the given size when the client area has no width.
    bool CreateBackSurface(IDirectDraw7* dd, IDirectDrawSurface7** out, unsigned width,
                           unsigned height, HWND hWnd);

    ColorConvertFunc ColorConverter() const { return m_colorConvert; }

private:
    bool Create(HWND hWnd);
    // 1 draw, 0 skip this frame (a minimised window seen for the first time, or no primary surface).
    int UpdateDestRect();
    // False when the frame did not reach the window, or, with a callback set, the back surface
    // that the callback draws on.
    bool DrawFrame(const VideoFrameInfo* frame, const RECT* srcRect);
    bool ConvertInto(const VideoFrameInfo* frame, const DDSURFACEDESC2& locked);
    void RestoreSurfaces();

    IDirectDraw7* m_pDirectDraw;
    IDirectDrawSurface7* m_pPrimarySurface;
    IDirectDrawSurface7* m_pYUVSurface;
    IDirectDrawSurface7* m_pBackSurface;
    HWND m_hWnd;
    uint32_t m_surfaceHeight; // of m_pYUVSurface
    uint32_t m_surfaceWidth;
    RenderCallback m_renderCallback;
    void* m_callbackUser;
    CSFMutex m_mutex; // the back surface and the two callback members
    RECT m_destRect;
    CDDrawDeviceList m_deviceList;
    ColorConvertFunc m_colorConvert;
    uint32_t m_param;
};

#endif
