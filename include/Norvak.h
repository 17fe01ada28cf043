/*
 * Norvak.dll: draws planar YUV 4:2:0 frames into a window, stretched over its client area.
 * The one header a host needs, from C or C++, with mingw-w64 or MSVC; link Norvak.dll's import library
 * (libNorvak.dll.a for mingw-w64) or load the DLL and look the functions up by name or ordinal.
 */

/* The frame record needs no system header: code that only reads frames may define
 * NORVAK_FRAME_RECORD_ONLY to take just the record from here. */
#ifndef NORVAK_FRAME_RECORD_DEFINED
#define NORVAK_FRAME_RECORD_DEFINED

#ifdef __cplusplus
extern "C" {
#endif

/* One frame, planes in the order Y, U (Cb), V (Cr); the chroma planes have half the luma width and
 * height. The library reads the frame only during the call that receives it. */
typedef struct VideoFrameInfo {
    const unsigned char* planes[3];
    int strides[3];           /* row pitch of each plane in bytes */
    unsigned int width;       /* luma width in pixels */
    unsigned int hostData[2]; /* the host's own; never read */
    unsigned int height;      /* luma height in pixels */
} VideoFrameInfo;

#ifdef __cplusplus
}
#endif

#endif

#if !defined(NORVAK_H) && !defined(NORVAK_FRAME_RECORD_ONLY)
#define NORVAK_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef NORVAK_BUILDING_DLL
#define NORVAK_API
#else
#define NORVAK_API __declspec(dllimport)
#endif

/* Called once per drawn frame, before it is shown, on the thread that draws it, with a device context
 * on the frame's picture (NULL when none could be had). It must not close or draw through its own
 * handle; under Direct3D 11 it must not open, draw through or close any handle either. The result
 * is ignored. */
typedef int (*RenderCallback)(HWND hWnd, HDC hdc, void* user);

/* A renderer bound to the window, or NULL. */
NORVAK_API void* IWinDrawOpen(HWND hWnd);
/* 1 drawn (or nothing to draw), 0 failed, -1 no handle. */
NORVAK_API int IWinDrawRender(void* handle, const VideoFrameInfo* frame);
/* As IWinDrawRender, showing only srcRect = {left, top, right, bottom} of the frame (NULL: all of it). */
NORVAK_API int IWinDrawRenderEx(void* handle, const VideoFrameInfo* frame, const int* srcRect);
/* Sets (or, with NULL, removes) the drawing callback; returns 0. */
NORVAK_API int IWinSetRenderCallback(void* handle, RenderCallback callback, void* user);
/* Closes the renderer and frees the handle: 1, or -1 for no handle. */
NORVAK_API int IWinDrawClose(void* handle);

#ifdef __cplusplus
}
#endif

#endif
