#include "ScriptedFileSystem.h"

#include <algorithm>
#include <cstring>

#include "direr/direr3/FileDefaultOpt.h"

namespace FileTest {

using Ormix::Direr::FileDefaultOpt;
using Ormix::Direr::FileInfo;

ScriptedFileSystem::ScriptedFileSystem() : m_hook(prefix(), this)
{
}

Ormix::Direr::IFileSystem* ScriptedFileSystem::real() const
{
    return FileDefaultOpt::instance();
}

std::string ScriptedFileSystem::resolve(const char* path) const
{
    return m_folder.file(path + strlen(prefix()));
}

void* ScriptedFileSystem::fopen(const char* path, const char* mode)
{
    modes.push_back(mode);
    void* stream = real()->fopen(resolve(path).c_str(), mode);
    if (stream != nullptr)
        ++openStreams;
    return stream;
}

int ScriptedFileSystem::fclose(void* stream)
{
    --openStreams;
    return real()->fclose(stream);
}

size_t ScriptedFileSystem::fread(void* buffer, size_t size, size_t count, void* stream)
{
    readRequests.push_back(count);
    const size_t granted = std::min(std::min(count, readChunk), readBudget);
    const size_t got = real()->fread(buffer, size, granted, stream);
    if (readBudget != unlimited)
        readBudget -= got;
    return got;
}

size_t ScriptedFileSystem::fwrite(const void* buffer, size_t size, size_t count, void* stream)
{
    return real()->fwrite(buffer, size, std::min(count, writeChunk), stream);
}

int ScriptedFileSystem::fflush(void* stream)
{
    return real()->fflush(stream);
}

int ScriptedFileSystem::fseek(void* stream, int32_t offset, int origin)
{
    ++seekCalls;
    return real()->fseek(stream, offset, origin);
}

int32_t ScriptedFileSystem::ftell(void* stream)
{
    return real()->ftell(stream);
}

char* ScriptedFileSystem::fgets(char* buffer, int size, void* stream)
{
    getsSizes.push_back(size);
    return real()->fgets(buffer, size, stream);
}

int ScriptedFileSystem::fputs(const char* text, void* stream)
{
    return failPuts ? -1 : real()->fputs(text, stream);
}

int ScriptedFileSystem::rename(const char* oldPath, const char* newPath)
{
    return real()->rename(resolve(oldPath).c_str(), resolve(newPath).c_str());
}

int ScriptedFileSystem::remove(const char* path)
{
    return real()->remove(resolve(path).c_str());
}

int ScriptedFileSystem::findfirst(const char* pattern, FileInfo* info)
{
    return real()->findfirst(resolve(pattern).c_str(), info);
}

int ScriptedFileSystem::findnext(int id, FileInfo* info)
{
    return real()->findnext(id, info);
}

int ScriptedFileSystem::findclose(int id)
{
    return real()->findclose(id);
}

int ScriptedFileSystem::mkdir(const char* path)
{
    return real()->mkdir(resolve(path).c_str());
}

int ScriptedFileSystem::rmdir(const char* path)
{
    return real()->rmdir(resolve(path).c_str());
}

int ScriptedFileSystem::statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
                                uint64_t* freeBytes)
{
    return real()->statfs(resolve(path).c_str(), availableToCaller, totalBytes, freeBytes);
}

int ScriptedFileSystem::access(const char* path, int mode)
{
    return real()->access(resolve(path).c_str(), mode);
}

int ScriptedFileSystem::stat(const char* path, FileInfo* info)
{
    const int result = real()->stat(resolve(path).c_str(), info);
    if (result == 0 && reportSize)
        info->size = reportedSize;
    return result;
}

int64_t ScriptedFileSystem::fdTransfer(int, uint64_t, uint32_t)
{
    return transferResult;
}

int ScriptedFileSystem::fseek64(void* stream, int64_t offset, int origin)
{
    ++seekCalls;
    return real()->fseek64(stream, offset, origin);
}

int64_t ScriptedFileSystem::ftell64(void* stream)
{
    return real()->ftell64(stream);
}

} // namespace FileTest
