/* A host written in C: the public header alone declares everything it calls. Built, never run. */
#include <stddef.h>

#include "Norvak.h"

static int drawNothing(HWND window, HDC hdc, void* user)
{
    (void)window;
    (void)hdc;
    (void)user;
    return 0;
}

int playOneFrame(HWND window, const VideoFrameInfo* frame)
{
    const int rect[4] = {0, 0, 16, 16};
    void* handle = IWinDrawOpen(window);
    if (handle == NULL)
        return -1;
    IWinSetRenderCallback(handle, drawNothing, NULL);
    IWinDrawRender(handle, frame);
    IWinDrawRenderEx(handle, frame, rect);
    return IWinDrawClose(handle);
}
