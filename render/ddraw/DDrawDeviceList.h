#ifndef NORVAK_RENDER_DDRAW_DDRAWDEVICELIST_H
#define NORVAK_RENDER_DDRAW_DDRAWDEVICELIST_H

#include <vector>

#include <windows.h>

struct DDrawDeviceInfo {
    GUID guid;
    HMONITOR hMonitor;
};

// The DirectDraw devices of the attached monitors (the default device is not listed), and the
// window and monitor geometry the renderer asks for.
class CDDrawDeviceList {
public:
    CDDrawDeviceList();

    void EnumDevices();
    void AddDevice(const GUID& guid, HMONITOR hMonitor);

    // The window's client area in screen coordinates.
    void GetWindowScreenRect(HWND hWnd, RECT* out) const;
    // Position and size of the monitor nearest to the window; false when it cannot be had.
    bool GetMonitorOrigin(HWND hWnd, int* x, int* y) const;
    bool GetMonitorSize(HWND hWnd, int* width, int* height) const;
    // The listed device on the window's nearest monitor; out is zeroed and false returned when none.
    bool GetDeviceGuid(HWND hWnd, GUID* out) const;

private:
    static BOOL WINAPI EnumCallback(GUID* guid, char* description, char* driverName, void* context,
                                    HMONITOR hMonitor);

    std::vector<DDrawDeviceInfo> m_devices;
};

#endif
