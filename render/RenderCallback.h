#ifndef NORVAK_RENDER_RENDERCALLBACK_H
#define NORVAK_RENDER_RENDERCALLBACK_H

#include <windows.h>

// The host's drawing hook, called once per drawn frame before it is shown: the handle's window, a
// device context on the frame's picture (valid during the call only) and the registered pointer.
// Its result is ignored; NULL means no callback.
typedef int (*RenderCallback)(HWND hWnd, HDC hdc, void* user);

#endif
