#ifndef NORVAK_RENDER_D3D11_COMRELEASE_H
#define NORVAK_RENDER_D3D11_COMRELEASE_H

#include <cstddef>

// Releases a plain interface pointer when it is set and leaves it NULL.
template <typename T>
void releaseAndClear(T*& object)
{
    if (object != NULL) {
        object->Release();
        object = NULL;
    }
}

#endif
