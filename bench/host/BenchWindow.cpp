/*
 * Opens a visible window for the benches and empties the calling thread's message queue, so that
 * the window is serviced between frames or cycles.
 */
#include "BenchWindow.h"

HWND createBenchWindow(int clientWidth, int clientHeight)
{
    static const char* const className = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "NorvakBenchHost";
        RegisterClassA(&windowClass);
        return windowClass.lpszClassName;
    }();
    RECT rect = {0, 0, clientWidth, clientHeight};
    // Widens the client rectangle by caption and borders. Left and top become negative, so the
    // outer size is the difference of the edges, not right and bottom alone.
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowA(className, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, rect.right - rect.left,
                         rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}
