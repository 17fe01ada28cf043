/* A host in C that loads Norvak.dll at run time: it imports nothing, so it gives the declarations no
 * import attribute of its own, and takes only the types from the header. Built, never run. */
#include <stddef.h>

#define NORVAK_API
#include "Norvak.h"

typedef void (*AnyFunction)(void);
typedef void* (*OpenFunction)(HWND);
typedef int (*RenderFunction)(void*, const VideoFrameInfo*);
typedef int (*CloseFunction)(void*);

/* The one function type that converts to any other without a warning. */
static AnyFunction lookUp(HMODULE library, const char* nameOrOrdinal)
{
    return (AnyFunction)GetProcAddress(library, nameOrOrdinal);
}

int playOneFrameLoaded(HWND window, const VideoFrameInfo* frame)
{
    HMODULE library = LoadLibraryA("Norvak.dll");
    OpenFunction open;
    RenderFunction render;
    CloseFunction close;
    void* handle;
    if (library == NULL)
        return -1;
    /* By ordinal for the first, by name for the others: the header gives both. */
    open = (OpenFunction)lookUp(library, MAKEINTRESOURCEA(1));
    render = (RenderFunction)lookUp(library, "IWinDrawRender");
    close = (CloseFunction)lookUp(library, "IWinDrawClose");
    if (open == NULL || render == NULL || close == NULL)
        return -1;
    handle = open(window);
    if (handle == NULL)
        return -1;
    render(handle, frame);
    return close(handle);
}
