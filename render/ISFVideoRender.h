#ifndef NORVAK_RENDER_ISFVIDEORENDER_H
#define NORVAK_RENDER_ISFVIDEORENDER_H

#include <windows.h>

#include "render/RenderCallback.h"
#include "render/VideoFrameInfo.h"

// What a render handle drives. Results: 0 or more is success, -1 failure. The order of the
// operations is the order of the virtual table and must stay as it is.
class ISFVideoRender {
public:
    virtual ~ISFVideoRender() {}
    virtual int Init() = 0;
    // srcRect is in frame pixels; NULL means the whole frame.
    virtual int Render(const VideoFrameInfo* frame, const RECT* srcRect) = 0;
    virtual int Close() = 0;
    // 0 when bound to the window and ready, -1 when the handle must be given up.
    virtual int AddWindow(HWND hWnd) = 0;
    virtual int SetParam(unsigned int value) = 0;
    virtual int SetRenderCallback(RenderCallback callback, void* user) = 0;
};

#endif
