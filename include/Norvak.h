/*
 * Norvak.dll: draws planar YUV 4:2:0 frames into a window, stretched over its client area.
 * The one header a host needs, from C or C++, with mingw-w64 or MSVC; link Norvak.dll's import library
 * (libNorvak.dll.a for mingw-w64) or load the DLL and look the functions up by name or by the ordinal
 * given with each below.
 * Once loaded, the library stays loaded until the process ends: FreeLibrary leaves it in place, and a
 * later LoadLibrary finds it as it was, so loading and freeing it any number of times costs nothing.
 * The log lines that the configured level lets through go to the host's standard output as well as to
 * the log file.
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

/* A host that loads the DLL itself may define NORVAK_API first (as nothing, for example); otherwise
 * the functions are declared as imported from Norvak.dll. */
#ifndef NORVAK_API
#define NORVAK_API __declspec(dllimport)
#endif

/* Called once per drawn frame, before it is shown, on the thread that draws it, with a device context
 * on the picture about to be shown (NULL when none could be had). That picture is the window's client
 * area, at its size and in its coordinates, with the frame already stretched into it: it is not the
 * frame's size. Under DirectDraw a frame whose source rectangle cannot be drawn fails without calling
 * it. It must not close or draw through its own handle; under Direct3D 11 it must not open, draw
 * through or close any handle either. The result is ignored. A C++ exception that leaves it fails that
 * frame alone (result 0).
 * Under Direct3D 11 the frames of every handle wait while any callback runs, so it should be quick. */
typedef int (*RenderCallback)(HWND hWnd, HDC hdc, void* user);

/* Handles: any thread may call any function, and the calls on one handle wait for each other.
 * IWinDrawClose is the last call on a handle: no other call on that handle may be running while it
 * runs, nor follow it, from any thread (the library keeps no list of handles; such a call hangs or
 * uses freed memory). */

/* IWinDrawOpen (ordinal 1): a renderer bound to the window, or NULL. Under Direct3D 11 a NULL or
 * destroyed window gives NULL. DirectDraw binds to any window handle, even NULL or a destroyed window,
 * without checking it: the handle it gives fails every frame (0) and closes as usual. */
NORVAK_API void* IWinDrawOpen(HWND hWnd);
/* IWinDrawRender (ordinal 2): draws the frame stretched over the window's client area.
 * 1: drawn, or nothing to draw: a NULL frame gives 1 and draws nothing. A frame for a hidden window
 *    gives 1, as does one for a minimised window under Direct3D 11; DirectDraw skips the first frame
 *    after the window is minimised (1) and blits the later ones to where the system parks the window,
 *    which fails them (0) where the system refuses that blit, as Wine does.
 * 0: failed, as for a frame of 0 x 0 pixels or one that VideoFrameInfo says is refused, or one that
 *    could not be presented; the handle stays usable and the next good frame is drawn.
 * -1: no handle (NULL).
 * Frame sizes: Direct3D 11 fails (0) a frame narrower or lower than 2 pixels, or wider or higher than
 * the device's texture limit: 16384 on a device of feature level 11_0, 8192 on one of level 10_0 or
 * 10_1 (Direct3D 10 class graphics, some virtual machines). DirectDraw fails (0) a frame narrower or
 * lower than 2 pixels as well; beyond that the display driver decides which sizes it takes. Odd widths
 * and heights are drawn whole on both.
 * A lost graphics device (a driver update, reset or crash, another adapter after a remote session
 * connects or a laptop switches its graphics): under Direct3D 11 the frame that meets the loss fails
 * (0), then the library makes a new device and every handle goes on drawing with its next frame. An
 * IWinDrawOpen that meets the loss sets up once more on a new device and gives a handle that draws; a
 * handle opened after the loss gets the new device. While no device can be made at all, frames fail
 * (0) and IWinDrawOpen gives NULL, until one can. The host need do nothing. Logged at error level:
 * "Direct3D 11 device lost (hr:..., reason:...): a new one is made." once per lost device, and on the
 * handle that met the loss the line of its call that failed. */
NORVAK_API int IWinDrawRender(void* handle, const VideoFrameInfo* frame);
/* IWinDrawRenderEx (ordinal 5): as IWinDrawRender, showing only the part srcRect of the frame,
 * stretched over the client area; NULL shows all of it. srcRect holds four ints {left, top, right,
 * bottom} in frame pixels, right and bottom exclusive: {0, 0, width, height} is the whole frame.
 * - Direct3D 11 takes any rectangle as it is given: where it reaches outside the frame, the frame's
 *   border pixels are repeated; an inverted one (left > right or top > bottom) shows that part
 *   mirrored; an empty one (left == right or top == bottom) stretches the one column or row at its
 *   edge over the window.
 * - DirectDraw widens the rectangle to whole pixel pairs before it checks it against the frame: an
 *   odd left edge moves one pixel left and an odd right edge one pixel right, except that a right edge
 *   one pixel past the frame's width rounded up to even moves left (so {0, 0, 65, 48} on a frame 64
 *   pixels wide is drawn as {0, 0, 64, 48}). It fails (0) a frame whose rectangle is then empty,
 *   inverted or reaches outside the frame (which, for an odd width or height, has one more column or
 *   row repeating its last); the window keeps its earlier picture. */
NORVAK_API int IWinDrawRenderEx(void* handle, const VideoFrameInfo* frame, const int* srcRect);
/* IWinSetRenderCallback (ordinal 4): sets (or, with NULL, removes) the drawing callback and the user
 * pointer it is given. Returns 0, also for a NULL handle: a missing handle cannot be seen here. */
NORVAK_API int IWinSetRenderCallback(void* handle, RenderCallback callback, void* user);
/* IWinDrawClose (ordinal 3): closes the renderer and frees the handle: 1, or -1 for no handle (NULL). */
NORVAK_API int IWinDrawClose(void* handle);

#ifdef __cplusplus
}
#endif

#endif
