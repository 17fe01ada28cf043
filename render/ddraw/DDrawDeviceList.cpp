#include "render/ddraw/DDrawDeviceList.h"

#include <ddraw.h>

namespace {

bool GetNearestMonitorRect(HWND hWnd, RECT* out)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(MONITORINFO);
    if (!GetMonitorInfoA(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
        return false;
    }
    *out = info.rcMonitor;
    return true;
}

} // namespace

CDDrawDeviceList::CDDrawDeviceList()
{
    EnumDevices();
}

void CDDrawDeviceList::EnumDevices()
{
    m_devices.clear();
    DirectDrawEnumerateExA(EnumCallback, this, DDENUM_ATTACHEDSECONDARYDEVICES);
}

BOOL WINAPI CDDrawDeviceList::EnumCallback(GUID* guid, char*, char*, void* context,
                                           HMONITOR hMonitor)
{
    if (guid != nullptr) {
        static_cast<CDDrawDeviceList*>(context)->AddDevice(*guid, hMonitor);
    }
    return TRUE;
}

void CDDrawDeviceList::AddDevice(const GUID& guid, HMONITOR hMonitor)
{
    m_devices.push_back({guid, hMonitor});
}

void CDDrawDeviceList::GetWindowScreenRect(HWND hWnd, RECT* out) const
{
    RECT client = {};
    GetClientRect(hWnd, &client);
    POINT origin = {client.left, client.top};
    ClientToScreen(hWnd, &origin);
    *out = {origin.x, origin.y, origin.x + (client.right - client.left),
            origin.y + (client.bottom - client.top)};
}

bool CDDrawDeviceList::GetMonitorOrigin(HWND hWnd, int* x, int* y) const
{
    RECT monitor;
    if (!GetNearestMonitorRect(hWnd, &monitor)) {
        return false;
    }
    *x = monitor.left;
    *y = monitor.top;
    return true;
}

bool CDDrawDeviceList::GetMonitorSize(HWND hWnd, int* width, int* height) const
{
    RECT monitor;
    if (!GetNearestMonitorRect(hWnd, &monitor)) {
        return false;
    }
    *width = monitor.right - monitor.left;
    *height = monitor.bottom - monitor.top;
    return true;
}

bool CDDrawDeviceList::GetDeviceGuid(HWND hWnd, GUID* out) const
{
    *out = GUID{};
    const HMONITOR nearest = MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST);
    for (const DDrawDeviceInfo& device : m_devices) {
        if (device.hMonitor == nearest) {
            *out = device.guid;
            return true;
        }
    }
    return false;
}
