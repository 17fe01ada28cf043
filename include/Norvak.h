/*
 * Norvak.dll: draws planar YUV 4:2:0 frames into a window, stretched over its client area.
 * The one header a host needs, from C or C++, with mingw-w64 or MSVC; link Norvak.dll's import library
 * (libNorvak.dll.a for mingw-w64) or load the DLL and look the functions up by name or ordinal.
 * Once loaded, the library stays loaded until the process ends: FreeLibrary leaves it in place, and a
 * later LoadLibrary finds it as it was, so loading and freeing it any number of times costs nothing.
 */

/* The frame record needs no system header: code that only reads frames may define
 * NORVAK_FRAME_RECORD_ONLY to take just the record from here. */
#ifndef NORVAK_FRAME_RECORD_DEFINED
#define NORVAK_FRAME_RECORD_DEFINED

#ifdef __cplusplus
extern "C" {
#endif

/* One frame, planes in the order Y, U (Cb), V (Cr); the chroma planes have half the luma width and
 * height (width >> 1, height >> 1). The library reads the frame only during the call that receives it.
 *
 * A frame must hold all three planes, each with at least its rows (height, or height >> 1 for U and V)
 * of its row width (width, or width >> 1) at its stride from one another, every stride positive and at
 * least the plane's row width. The library cannot see where a plane's buffer ends: a plane with fewer
 * rows than that is read past its end, which under Direct3D 11 may end the host.
 * - Direct3D 11 reads each plane with its own stride. It refuses, with result 0 and nothing of the
 *   frame read, a frame with a NULL plane or with a stride that is zero, negative (a bottom-up picture)
 *   or below its plane's row width.
 * - DirectDraw reads both U and V with strides[1] (strides[2] is not read). A frame that it cannot read
 *   (a NULL plane, a plane shorter than its rows) fails with result 0; zero and negative strides are
 *   read as they are given.
 * Either way, the next good frame is drawn as usual. */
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
 * is ignored. A C++ exception that leaves it fails that frame alone (result 0).
 * Under Direct3D 11 the frames of every handle wait while any callback runs, so it should be quick. */
typedef int (*RenderCallback)(HWND hWnd, HDC hdc, void* user);

/* Handles: any thread may call any function, and the calls on one handle wait for each other.
 * IWinDrawClose is the last call on a handle: no other call on that handle may be running while it
 * runs, nor follow it, from any thread (the library keeps no list of handles; such a call hangs or
 * uses freed memory). */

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
