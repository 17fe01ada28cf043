// The five functions a host calls. No exception leaves them: an allocation that fails anywhere below
// reaches the host as the export's failure result.
#include <new>

// The exports and their ordinals come from Norvak.def, not from an attribute on the declarations.
#define NORVAK_API
#include "Norvak.h"

#include "render/VideoRender.h"

namespace {

int exportResult(int renderResult)
{
    return renderResult >= 0 ? 1 : 0;
}

int renderFrame(void* handle, const VideoFrameInfo* frame, const RECT* srcRect)
{
    if (handle == nullptr)
        return -1;
    try {
        return exportResult(static_cast<CVideoRender*>(handle)->Render(frame, srcRect));
    } catch (...) {
        return 0;
    }
}

} // namespace

extern "C" {

void* IWinDrawOpen(HWND hWnd)
{
    CVideoRender* handle = nullptr;
    try {
        handle = new (std::nothrow) CVideoRender();
        if (handle == nullptr)
            return nullptr;
        if (handle->OpenVideo(hWnd) < 0) {
            delete handle;
            return nullptr;
        }
        return handle;
    } catch (...) {
        delete handle;
        return nullptr;
    }
}

int IWinDrawRender(void* handle, const VideoFrameInfo* frame)
{
    return renderFrame(handle, frame, nullptr);
}

int IWinDrawClose(void* handle)
{
    if (handle == nullptr)
        return -1;
    CVideoRender* render = static_cast<CVideoRender*>(handle);
    try {
        render->CloseVideo();
    } catch (...) {
    }
    delete render;
    return 1;
}

int IWinSetRenderCallback(void* handle, RenderCallback callback, void* user)
{
    if (handle != nullptr) {
        try {
            static_cast<CVideoRender*>(handle)->SetRenderCallback(callback, user);
        } catch (...) {
        }
    }
    return 0;
}

int IWinDrawRenderEx(void* handle, const VideoFrameInfo* frame, const int* srcRect)
{
    if (srcRect == nullptr)
        return IWinDrawRender(handle, frame);
    const RECT rect = {srcRect[0], srcRect[1], srcRect[2], srcRect[3]};
    return renderFrame(handle, frame, &rect);
}

} // extern "C"
