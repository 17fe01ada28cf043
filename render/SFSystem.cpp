#include "render/SFSystem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include <mmsystem.h>

CSFSystem::CSFSystem() {}

CSFSystem::~CSFSystem() {}

void keepModuleFolder(char* buffer, int size)
{
    if (buffer[0] == '\0') {
        memset(buffer, 0, size);
        strncpy(buffer, "./", size - 1);
        return;
    }
    char* separator = NULL;
    for (char* p = buffer; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\')
            separator = p;
    }
    char* rest = separator != NULL ? separator + 1 : buffer;
    memset(rest, 0, size - (rest - buffer));
}

void CSFSystem::GetModulePath(HMODULE module, char* buffer, int size)
{
    if (buffer == NULL || size <= 0)
        return;
    memset(buffer, 0, size);
    GetModuleFileNameA(module, buffer, size);
    keepModuleFolder(buffer, size);
}

HMODULE CSFSystem::LoadDll(const char* path)
{
    if (path == NULL)
        return NULL;
    size_t length = StrLen(path);
    if (length < 4 || strcmp(path + length - 4, ".dll") != 0)
        return NULL;
    return LoadLibraryExA(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
}

size_t CSFSystem::StrLen(const char* s)
{
    return strlen(s);
}

char* CSFSystem::StrDup(const char* s, int n)
{
    if (s == NULL || n == 0)
        return NULL;
    char* copy = new (std::nothrow) char[n + 1];
    if (copy == NULL)
        return NULL;
    memset(copy, 0, n + 1);
    memcpy(copy, s, n);
    return copy;
}

int CSFSystem::GetCpuCount(int limit)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    int count = static_cast<int>(info.dwNumberOfProcessors);
    return count >= 1 && count < limit ? count : limit;
}

void CSFSystem::GetLocalFileTime(FILETIME* out)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    SystemTimeToFileTime(&now, out);
}

long long CSFSystem::GetMicroseconds()
{
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    if (!QueryPerformanceCounter(&counter) || !QueryPerformanceFrequency(&frequency) || frequency.QuadPart == 0)
        return 0;
    // Whole seconds and the remainder apart, so counter x 1000000 cannot overflow.
    long long seconds = counter.QuadPart / frequency.QuadPart;
    long long rest = counter.QuadPart % frequency.QuadPart;
    return seconds * 1000000 + rest * 1000000 / frequency.QuadPart;
}

void* CSFSystem::MemCopy(void* dst, const void* src, unsigned int n)
{
    return memcpy(dst, src, n);
}

void* CSFSystem::MemSet(void* dst, int value, unsigned int n)
{
    return memset(dst, value & 0xff, n);
}

int CSFSystem::Sprintf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = vsprintf(buffer, format, args);
    va_end(args);
    return length;
}

int CSFSystem::StrCmp(const char* a, const char* b)
{
    const unsigned char* left = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(b);
    while (*left != '\0' && *left == *right) {
        ++left;
        ++right;
    }
    if (*left == *right)
        return 0;
    return *left < *right ? -1 : 1;
}

BOOL CSFSystem::FreeDll(HMODULE module)
{
    return FreeLibrary(module);
}

FARPROC CSFSystem::GetDllFunction(HMODULE module, const char* name)
{
    return GetProcAddress(module, name);
}

DWORD CSFSystem::GetTickCount()
{
    return ::GetTickCount();
}

BOOL CSFSystem::IsWindowValid(HWND hWnd)
{
    return IsWindow(hWnd);
}

BOOL CSFSystem::PostWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(hWnd, message, wParam, lParam);
}

void CSFSystem::SleepMilliseconds(DWORD milliseconds)
{
    Sleep(milliseconds);
}

unsigned int CSFSystem::TimeBeginPeriod(unsigned int period)
{
    return timeBeginPeriod(period);
}

char* CSFSystem::StrNCopy(char* dst, const char* src, unsigned int n)
{
    return strncpy(dst, src, n);
}
