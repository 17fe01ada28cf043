/*
 * Opens a fixed-size visible window and drains the calling thread's message queue without waiting
 * for new messages.
 */
#include "SoakWindow.h"

#include <cstring>

HWND createSoakWindow()
{
    // The static initialiser registers the class on the first call only; later calls reuse the
    // name, as a second registration of it would fail.
    static const char* const className = [] {
        WNDCLASSA windowClass;
        memset(&windowClass, 0, sizeof(windowClass));
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "NorvakSoak";
        RegisterClassA(&windowClass);
        return "NorvakSoak";
    }();
    RECT rect = {0, 0, 320, 240};
    // CreateWindowA takes the outer size, so borders and caption are added here.
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowA(className, "soak", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rect.right - rect.left,
                         rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}
