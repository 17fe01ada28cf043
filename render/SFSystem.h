#ifndef NORVAK_RENDER_SFSYSTEM_H
#define NORVAK_RENDER_SFSYSTEM_H

#include <cstddef>

#include <windows.h>

// Stateless system helpers; nothing creates an instance.
class CSFSystem {
public:
    CSFSystem();
    virtual ~CSFSystem();

    // The folder of the module's file with its trailing separator ("./" when the name is not to be
    // had, empty when the name has no separator). A NULL module means the host executable.
    static void GetModulePath(HMODULE module, char* buffer, int size);
    // Loads only paths that end in ".dll" exactly (lower case); NULL otherwise.
    static HMODULE LoadDll(const char* path);
    static size_t StrLen(const char* s);
    // A zero-filled copy of n + 1 bytes holding the first n bytes of s, freed with delete[]; NULL for
    // a NULL s, an n of 0 or a failed allocation.
    static char* StrDup(const char* s, int n);
    // The processor count when it is at least 1 and below limit, otherwise limit.
    static int GetCpuCount(int limit);
    static void GetLocalFileTime(FILETIME* out);
    // The performance counter in whole microseconds; 0 when it cannot be read.
    static long long GetMicroseconds();
    static void* MemCopy(void* dst, const void* src, unsigned int n);
    static void* MemSet(void* dst, int value, unsigned int n);
    // The caller guarantees that buffer is large enough.
    static int Sprintf(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Compares unsigned bytes: -1, 0 or 1.
    static int StrCmp(const char* a, const char* b);

    static BOOL FreeDll(HMODULE module);
    static FARPROC GetDllFunction(HMODULE module, const char* name);
    static DWORD GetTickCount();
    static BOOL IsWindowValid(HWND hWnd);
    static BOOL PostWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void SleepMilliseconds(DWORD milliseconds);
    static unsigned int TimeBeginPeriod(unsigned int period);
    static char* StrNCopy(char* dst, const char* src, unsigned int n);
};

// Cuts a module path in buffer down to its folder, as GetModulePath does after reading the name.
void keepModuleFolder(char* buffer, int size);

#endif
