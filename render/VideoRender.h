#ifndef NORVAK_RENDER_VIDEORENDER_H
#define NORVAK_RENDER_VIDEORENDER_H

#include <windows.h>

#include "render/ISFVideoRender.h"
#include "render/SFMutex.h"

// The object behind a host's handle: one renderer bound to one window. Every operation runs
// entirely under the handle's lock.
class CVideoRender {
public:
    CVideoRender();
    virtual ~CVideoRender();
    CVideoRender(const CVideoRender&) = delete;
    CVideoRender& operator=(const CVideoRender&) = delete;

    // Creates the renderer the system calls for and binds it to the window: 0, or -1 on failure.
    int OpenVideo(HWND hWnd);
    // The renderer's result, or -1 without a renderer.
    int Render(const VideoFrameInfo* frame, const RECT* srcRect);
    int SetRenderCallback(RenderCallback callback, void* user);
    int CloseVideo();

private:
    ISFVideoRender* m_pRender;
    CSFMutex m_mutex;
};

// Decides once per process whether the system is Windows 10 (Direct3D 11) or not (DirectDraw).
void TestWin10System();

#endif
