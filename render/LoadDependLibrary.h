#ifndef NORVAK_RENDER_LOADDEPENDLIBRARY_H
#define NORVAK_RENDER_LOADDEPENDLIBRARY_H

#include <windows.h>

// Loads libraries that lie beside this library; nothing creates an instance.
class CLoadDependLibrary {
public:
    CLoadDependLibrary();
    virtual ~CLoadDependLibrary();

    // Stores this library's own module handle (done once at process attach); returns 1.
    static int SetModuleHandle(HMODULE module);
    // NULL until the module handle is stored, or when the library does not load.
    static HMODULE Load(const char* name);

    static HMODULE s_hModule;
};

#endif
