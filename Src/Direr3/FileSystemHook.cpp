#include <atomic>
#include <cstring>

#include <windows.h>

#include "direr/direr3/FileDefaultOpt.h"
#include "direr/direr3/FileSystem.h"
#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

namespace {

struct FileSystemHook {
    char prefix[256];  // empty: the entry is free
    IFileSystem* fs;
};

// Entry 0 is never used, so at most 31 back ends are registered at a time.
const int hookTableSize = 32;
FileSystemHook FileSystemHookTable[hookTableSize];

// Resolving reads the table under a shared lock, and only while something is registered;
// registration and removal change it under the exclusive lock.
SRWLOCK hookTableLock = SRWLOCK_INIT;
std::atomic<int> registeredHooks(0);

bool isFree(const FileSystemHook& entry)
{
    return entry.prefix[0] == '\0';
}

void registerFileSystem(const char* prefix, IFileSystem* fs)
{
    if (prefix[0] == '\0')
        return;
    for (int index = 1; index < hookTableSize; ++index) {
        FileSystemHook& entry = FileSystemHookTable[index];
        if (!isFree(entry))
            continue;
        strncpy(entry.prefix, prefix, sizeof(entry.prefix) - 1);
        entry.fs = fs;
        registeredHooks.fetch_add(1, std::memory_order_release);
        return;
    }
}

void unregisterFileSystem(const char* prefix)
{
    for (int index = 1; index < hookTableSize; ++index) {
        FileSystemHook& entry = FileSystemHookTable[index];
        if (isFree(entry) || strncmp(entry.prefix, prefix, sizeof(entry.prefix)) != 0)
            continue;
        memset(entry.prefix, 0, sizeof(entry.prefix));
        entry.fs = nullptr;
        registeredHooks.fetch_sub(1, std::memory_order_release);
        return;
    }
}

} // namespace

IFileSystem* findFileSystem(const char* path)
{
    if (registeredHooks.load(std::memory_order_acquire) != 0) {
        IFileSystem* found = nullptr;
        AcquireSRWLockShared(&hookTableLock);
        for (int index = 1; index < hookTableSize && found == nullptr; ++index) {
            const FileSystemHook& entry = FileSystemHookTable[index];
            if (!isFree(entry) && strncmp(path, entry.prefix, strlen(entry.prefix)) == 0)
                found = entry.fs;
        }
        ReleaseSRWLockShared(&hookTableLock);
        if (found != nullptr)
            return found;
    }
    return FileDefaultOpt::instance();
}

void hookFileSystem(const char* prefix, IFileSystem* fs)
{
    // Logged before the table lock is taken: the log file's stage resolves paths itself.
    logInfo("hookFileSystem called!, CFile/CLfsFile member function may be hooked!\n");
    AcquireSRWLockExclusive(&hookTableLock);
    if (fs != nullptr)
        registerFileSystem(prefix, fs);
    else
        unregisterFileSystem(prefix);
    ReleaseSRWLockExclusive(&hookTableLock);
}

} // namespace Direr
} // namespace Ormix
