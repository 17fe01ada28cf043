#include "direr/direr3/File.h"

#include "direr/direr3/FileSystem.h"

namespace Ormix {
namespace Direr {

bool CFile::access(const char* path, int mode)
{
    return findFileSystem(path)->access(path, mode) == 0;
}

bool CFile::makeDirectory(const char* path)
{
    return findFileSystem(path)->mkdir(path) == 0;
}

bool CFile::remove(const char* path)
{
    return findFileSystem(path)->remove(path) == 0;
}

bool CFile::removeDirectory(const char* path)
{
    return findFileSystem(path)->rmdir(path) == 0;
}

bool CFile::rename(const char* oldPath, const char* newPath)
{
    return findFileSystem(oldPath)->rename(oldPath, newPath) == 0;
}

bool CFile::stat(const char* path, FileInfo* info)
{
    return findFileSystem(path)->stat(path, info) == 0;
}

bool CFile::statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes, uint64_t* freeBytes)
{
    return findFileSystem(path)->statfs(path, availableToCaller, totalBytes, freeBytes) == 0;
}

// The large-file class offers the same path operations.

bool CLfsFile::access(const char* path, int mode)
{
    return CFile::access(path, mode);
}

bool CLfsFile::makeDirectory(const char* path)
{
    return CFile::makeDirectory(path);
}

bool CLfsFile::remove(const char* path)
{
    return CFile::remove(path);
}

bool CLfsFile::removeDirectory(const char* path)
{
    return CFile::removeDirectory(path);
}

bool CLfsFile::rename(const char* oldPath, const char* newPath)
{
    return CFile::rename(oldPath, newPath);
}

bool CLfsFile::stat(const char* path, FileInfo* info)
{
    return CFile::stat(path, info);
}

bool CLfsFile::statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes, uint64_t* freeBytes)
{
    return CFile::statfs(path, availableToCaller, totalBytes, freeBytes);
}

} // namespace Direr
} // namespace Ormix
