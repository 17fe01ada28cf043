#include "render/LoadDependLibrary.h"

#include <cstring>

#include "render/SFSystem.h"

HMODULE CLoadDependLibrary::s_hModule = NULL;

CLoadDependLibrary::CLoadDependLibrary() {}

CLoadDependLibrary::~CLoadDependLibrary() {}

int CLoadDependLibrary::SetModuleHandle(HMODULE module)
{
    s_hModule = module;
    return 1;
}

HMODULE CLoadDependLibrary::Load(const char* name)
{
    if (s_hModule == NULL)
        return NULL;
    char path[1024] = {0};
    CSFSystem::GetModulePath(s_hModule, path, sizeof(path));
    strncat(path, name, sizeof(path) - 1 - strlen(path));
    return CSFSystem::LoadDll(path);
}
