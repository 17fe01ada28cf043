#include "direr/direr3/FileDefaultOpt.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "direr/direr3/System.h"

#include "Singleton.h"

namespace Ormix {
namespace Direr {

namespace {

// Failures are reported with the module's source path and the line each is known by: a fixed number
// that does not move when the code does.
const char* const fileSource = ".\\Src\\Direr3\\File.cpp";
const char* const fopenFunction = "void *__cdecl Ormix::Direr::FileDefaultOpt::fopen(const char *,const char *)";
const size_t streamBufferSize = 16384;
const size_t maxSearchIds = INT_MAX;
// The mark of a closed search in m_findHandles: the runtime never gives it out as a search handle.
const intptr_t closedSearch = -1;

int openFlags(const char* mode)
{
    const bool append = strchr(mode, 'a') != nullptr;
    const bool read = strchr(mode, 'r') != nullptr;
    const bool update = strchr(mode, '+') != nullptr;
    const bool write = strchr(mode, 'w') != nullptr;
    int flags = 0;
    if (append)
        flags |= _O_APPEND;
    if (!read)
        flags |= _O_CREAT;
    if (update)
        flags |= _O_RDWR;
    if (write)
        flags |= _O_TRUNC;
    if (!update && !read && (write || append))
        flags |= _O_WRONLY;
    if (strchr(mode, 'b') != nullptr)
        flags |= _O_BINARY;
    if (strchr(mode, 'e') != nullptr)
        flags |= _O_NOINHERIT;
    return flags;
}

// The runtime's stream knows neither 'e' nor 'd': the first of each is dropped.
std::string streamMode(const char* mode)
{
    std::string result(mode);
    for (char letter : {'e', 'd'}) {
        std::string::size_type at = result.find(letter);
        if (at != std::string::npos)
            result.erase(at, 1);
    }
    return result;
}

void copyName(char (&name)[260], const char* text)
{
    const size_t length = strnlen(text, sizeof(name) - 1);
    memcpy(name, text, length);
    name[length] = '\0';
}

void fillFromEntry(FileInfo* info, const _finddata64i32_t& entry)
{
    copyName(info->name, entry.name);
    info->attrib = static_cast<uint16_t>(entry.attrib);
    info->timeCreate = entry.time_create;
    info->timeAccess = entry.time_access;
    info->timeWrite = entry.time_write;
    info->size = static_cast<uint32_t>(entry.size);
}

} // namespace

FileDefaultOpt* FileDefaultOpt::instance()
{
    return Singleton<FileDefaultOpt>::instance();
}

FileDefaultOpt::~FileDefaultOpt() = default;

void* FileDefaultOpt::fopen(const char* path, const char* mode)
{
    if (mode == nullptr)
        assertFailed("mode != NULL", fopenFunction, fileSource, 147);
    if (strlen(mode) == 0)
        assertFailed("len > 0", fopenFunction, fileSource, 151);
    int descriptor = _open(path, openFlags(mode), _S_IREAD | _S_IWRITE);
    if (descriptor == -1)
        return nullptr;
    FILE* stream = _fdopen(descriptor, streamMode(mode).c_str());
    if (stream == nullptr) {
        _close(descriptor);
        return nullptr;
    }
    setvbuf(stream, nullptr, _IOFBF, streamBufferSize);
    return stream;
}

int FileDefaultOpt::fclose(void* stream)
{
    return ::fclose(static_cast<FILE*>(stream));
}

size_t FileDefaultOpt::fread(void* buffer, size_t size, size_t count, void* stream)
{
    return ::fread(buffer, size, count, static_cast<FILE*>(stream));
}

size_t FileDefaultOpt::fwrite(const void* buffer, size_t size, size_t count, void* stream)
{
    return ::fwrite(buffer, size, count, static_cast<FILE*>(stream));
}

int FileDefaultOpt::fflush(void* stream)
{
    return ::fflush(static_cast<FILE*>(stream));
}

int FileDefaultOpt::fseek(void* stream, int32_t offset, int origin)
{
    return ::fseek(static_cast<FILE*>(stream), offset, origin);
}

int32_t FileDefaultOpt::ftell(void* stream)
{
    return ::ftell(static_cast<FILE*>(stream));
}

char* FileDefaultOpt::fgets(char* buffer, int size, void* stream)
{
    return ::fgets(buffer, size, static_cast<FILE*>(stream));
}

int FileDefaultOpt::fputs(const char* text, void* stream)
{
    return ::fputs(text, static_cast<FILE*>(stream));
}

int FileDefaultOpt::rename(const char* oldPath, const char* newPath)
{
    return ::rename(oldPath, newPath);
}

int FileDefaultOpt::remove(const char* path)
{
    return ::remove(path);
}

int FileDefaultOpt::findfirst(const char* pattern, FileInfo* info)
{
    if (pattern == nullptr || pattern[0] == '\0')
        return -1;
    _finddata64i32_t entry;
    intptr_t handle = _findfirst64i32(pattern, &entry);
    if (handle < 0)
        return -1;
    int id;
    {
        CScopedLock lock(m_findMutex);
        if (m_findHandles.size() >= maxSearchIds) {
            printf("[%s:%d] Direr FileDefaultOpt::findfirst fail!\n", fileSource, 322);
            _findclose(handle);
            return -1;
        }
        id = static_cast<int>(m_findHandles.size());
        m_findHandles[id] = handle;
    }
    fillFromEntry(info, entry);
    return id;
}

int FileDefaultOpt::findnext(int id, FileInfo* info)
{
    intptr_t handle;
    {
        CScopedLock lock(m_findMutex);
        std::map<int32_t, intptr_t>::const_iterator found = m_findHandles.find(id);
        if (found == m_findHandles.end()) {
            printf("[%s:%d] Direr FileDefaultOpt::findnext fail!\n", fileSource, 380);
            return -1;
        }
        handle = found->second;
    }
    if (handle == closedSearch)
        return -1;
    _finddata64i32_t entry;
    int result = _findnext64i32(handle, &entry);
    if (result < 0)
        return result;
    fillFromEntry(info, entry);
    return result;
}

int FileDefaultOpt::findclose(int id)
{
    intptr_t handle;
    {
        CScopedLock lock(m_findMutex);
        std::map<int32_t, intptr_t>::iterator found = m_findHandles.find(id);
        if (found == m_findHandles.end()) {
            printf("[%s:%d] Direr FileDefaultOpt::findclose fail\n", fileSource, 453);
            return -1;
        }
        handle = found->second;
        found->second = closedSearch;
    }
    if (handle == closedSearch)
        return -1;
    return _findclose(handle);
}

int FileDefaultOpt::mkdir(const char* path)
{
    return _mkdir(path);
}

int FileDefaultOpt::rmdir(const char* path)
{
    return _rmdir(path);
}

int FileDefaultOpt::statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
                           uint64_t* freeBytes)
{
    BOOL done = GetDiskFreeSpaceExA(path, reinterpret_cast<PULARGE_INTEGER>(availableToCaller),
                                    reinterpret_cast<PULARGE_INTEGER>(totalBytes),
                                    reinterpret_cast<PULARGE_INTEGER>(freeBytes));
    return done ? 0 : -1;
}

int FileDefaultOpt::access(const char* path, int mode)
{
    return _access(path, mode);
}

int FileDefaultOpt::stat(const char* path, FileInfo* info)
{
    struct _stat64 status;
    int result = _stat64(path, &status);
    if (result != 0)
        return result;
    copyName(info->name, path);
    info->attrib = static_cast<uint16_t>(status.st_mode);
    info->timeCreate = status.st_ctime;
    info->timeAccess = status.st_atime;
    info->timeWrite = status.st_mtime;
    info->size = static_cast<uint64_t>(status.st_size);
    return 0;
}

int64_t FileDefaultOpt::fdTransfer(int, uint64_t, uint32_t)
{
    return -1;
}

int FileDefaultOpt::fseek64(void* stream, int64_t offset, int origin)
{
    return _fseeki64(static_cast<FILE*>(stream), offset, origin);
}

int64_t FileDefaultOpt::ftell64(void* stream)
{
    return _ftelli64(static_cast<FILE*>(stream));
}

} // namespace Direr
} // namespace Ormix
