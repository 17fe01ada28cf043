/*
 * Asks ntdll for the version numbers and compares them with 10.0; without that export the zeros
 * stay and the answer is false.
 */
#include "WindowsVersion.h"

#include <windows.h>

bool reportsWindows10()
{
    typedef void(WINAPI * VersionFunc)(DWORD*, DWORD*, DWORD*);
    auto query = reinterpret_cast<VersionFunc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetNtVersionNumbers")));
    DWORD major = 0, minor = 0, build = 0;
    if (query != nullptr)
        query(&major, &minor, &build);
    return major == 10 && minor == 0;
}
