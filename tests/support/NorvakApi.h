#ifndef NORVAK_TESTS_NORVAKAPI_H
#define NORVAK_TESTS_NORVAKAPI_H

#include <windows.h>

#include "Norvak.h"

// Norvak.dll loaded the way a host without the import library loads it: by name, functions looked
// up by name (or by ordinal).
struct NorvakApi {
    HMODULE module = nullptr;
    decltype(&IWinDrawOpen) open = nullptr;
    decltype(&IWinDrawRender) render = nullptr;
    decltype(&IWinDrawClose) close = nullptr;
    decltype(&IWinSetRenderCallback) setCallback = nullptr;
    decltype(&IWinDrawRenderEx) renderEx = nullptr;

    enum Lookup { byName, byOrdinal };
    bool load(Lookup lookup = byName);
};

#endif
