#include "RefusingDirectDraw.h"

#include <algorithm>
#include <utility>

RefusingDirectDraw::RefusingDirectDraw(IDirectDraw7* real, std::vector<DWORD> refusedFourCCs)
    : m_real(real), m_refused(std::move(refusedFourCCs))
{
}

HRESULT RefusingDirectDraw::CreateSurface(LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE7* out,
                                          IUnknown* outer)
{
    if (desc->ddpfPixelFormat.dwFlags & DDPF_FOURCC) {
        const DWORD fourCC = desc->ddpfPixelFormat.dwFourCC;
        m_requested.push_back(fourCC);
        if (std::find(m_refused.begin(), m_refused.end(), fourCC) != m_refused.end()) {
            return DDERR_INVALIDPIXELFORMAT;
        }
    }
    return m_real->CreateSurface(desc, out, outer);
}

HRESULT RefusingDirectDraw::QueryInterface(REFIID riid, void** object)
{
    return m_real->QueryInterface(riid, object);
}

HRESULT RefusingDirectDraw::Compact()
{
    return m_real->Compact();
}

HRESULT RefusingDirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* out, IUnknown* outer)
{
    return m_real->CreateClipper(flags, out, outer);
}

HRESULT RefusingDirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY colors,
                                          LPDIRECTDRAWPALETTE* out, IUnknown* outer)
{
    return m_real->CreatePalette(flags, colors, out, outer);
}

HRESULT RefusingDirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE7 surface, LPDIRECTDRAWSURFACE7* out)
{
    return m_real->DuplicateSurface(surface, out);
}

HRESULT RefusingDirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
                                             LPDDENUMMODESCALLBACK2 callback)
{
    return m_real->EnumDisplayModes(flags, desc, context, callback);
}

HRESULT RefusingDirectDraw::EnumSurfaces(DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
                                         LPDDENUMSURFACESCALLBACK7 callback)
{
    return m_real->EnumSurfaces(flags, desc, context, callback);
}

HRESULT RefusingDirectDraw::FlipToGDISurface()
{
    return m_real->FlipToGDISurface();
}

HRESULT RefusingDirectDraw::GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps)
{
    return m_real->GetCaps(driverCaps, helCaps);
}

HRESULT RefusingDirectDraw::GetDisplayMode(LPDDSURFACEDESC2 desc)
{
    return m_real->GetDisplayMode(desc);
}

HRESULT RefusingDirectDraw::GetFourCCCodes(LPDWORD count, LPDWORD codes)
{
    return m_real->GetFourCCCodes(count, codes);
}

HRESULT RefusingDirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE7* out)
{
    return m_real->GetGDISurface(out);
}

HRESULT RefusingDirectDraw::GetMonitorFrequency(LPDWORD frequency)
{
    return m_real->GetMonitorFrequency(frequency);
}

HRESULT RefusingDirectDraw::GetScanLine(LPDWORD scanLine)
{
    return m_real->GetScanLine(scanLine);
}

HRESULT RefusingDirectDraw::GetVerticalBlankStatus(WINBOOL* inBlank)
{
    return m_real->GetVerticalBlankStatus(inBlank);
}

HRESULT RefusingDirectDraw::Initialize(GUID* guid)
{
    return m_real->Initialize(guid);
}

HRESULT RefusingDirectDraw::RestoreDisplayMode()
{
    return m_real->RestoreDisplayMode();
}

HRESULT RefusingDirectDraw::SetCooperativeLevel(HWND window, DWORD flags)
{
    return m_real->SetCooperativeLevel(window, flags);
}

HRESULT RefusingDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh,
                                           DWORD flags)
{
    return m_real->SetDisplayMode(width, height, bpp, refresh, flags);
}

HRESULT RefusingDirectDraw::WaitForVerticalBlank(DWORD flags, HANDLE event)
{
    return m_real->WaitForVerticalBlank(flags, event);
}

HRESULT RefusingDirectDraw::GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total, LPDWORD free)
{
    return m_real->GetAvailableVidMem(caps, total, free);
}

HRESULT RefusingDirectDraw::GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* out)
{
    return m_real->GetSurfaceFromDC(hdc, out);
}

HRESULT RefusingDirectDraw::RestoreAllSurfaces()
{
    return m_real->RestoreAllSurfaces();
}

HRESULT RefusingDirectDraw::TestCooperativeLevel()
{
    return m_real->TestCooperativeLevel();
}

HRESULT RefusingDirectDraw::GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 identifier, DWORD flags)
{
    return m_real->GetDeviceIdentifier(identifier, flags);
}

HRESULT RefusingDirectDraw::StartModeTest(LPSIZE modes, DWORD count, DWORD flags)
{
    return m_real->StartModeTest(modes, count, flags);
}

HRESULT RefusingDirectDraw::EvaluateMode(DWORD flags, DWORD* timeout)
{
    return m_real->EvaluateMode(flags, timeout);
}
