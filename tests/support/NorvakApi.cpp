/*
 * Loads Norvak.dll and fills the function pointers by exported name or by ordinal, reporting
 * success only if all were found.
 */
#include "NorvakApi.h"

namespace {

template <typename Function>
bool lookUp(HMODULE module, NorvakApi::Lookup lookup, const char* name, int ordinal, Function& function)
{
    // MAKEINTRESOURCEA packs the ordinal into the pointer argument, which GetProcAddress tells
    // apart from a name.
    FARPROC address = GetProcAddress(module, lookup == NorvakApi::byName ? name : MAKEINTRESOURCEA(ordinal));
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(address));
    return function != nullptr;
}

} // namespace

bool NorvakApi::load(Lookup lookup)
{
    module = LoadLibraryA("Norvak.dll");
    if (module == nullptr)
        return false;
    bool found = lookUp(module, lookup, "IWinDrawOpen", 1, open);
    // Unlike &&, &= still performs each lookup after an earlier one has failed.
    found &= lookUp(module, lookup, "IWinDrawRender", 2, render);
    found &= lookUp(module, lookup, "IWinDrawClose", 3, close);
    found &= lookUp(module, lookup, "IWinSetRenderCallback", 4, setCallback);
    found &= lookUp(module, lookup, "IWinDrawRenderEx", 5, renderEx);
    return found;
}
