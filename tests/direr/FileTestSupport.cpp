#include "FileTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>

#include <windows.h>

#include "direr/direr3/FileDefaultOpt.h"
#include "direr/direr3/PrintLog.h"

namespace FileTest {

using Ormix::Direr::FileDefaultOpt;
using Ormix::Direr::FileInfo;

namespace {

FileDefaultOpt* base()
{
    return FileDefaultOpt::instance();
}

} // namespace

TempDirectory::TempDirectory()
{
    static std::atomic<int> counter(0);
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    m_path = std::string(folder) + "direr_files_" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(counter.fetch_add(1));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDirectory::file(const std::string& name) const
{
    return m_path + "\\" + name;
}

void writeFile(const std::string& path, const std::string& content)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

std::string readFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "<missing>";
    std::string content;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        content.append(chunk, got);
    std::fclose(file);
    return content;
}

bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> listFolder(const std::string& path)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void RecordingFileSystem::record(const std::string& call)
{
    calls.push_back(call);
}

void* RecordingFileSystem::fopen(const char* path, const char* mode)
{
    record(std::string("fopen ") + path);
    return base()->fopen(path, mode);
}

int RecordingFileSystem::fclose(void* stream)
{
    record("fclose");
    return base()->fclose(stream);
}

size_t RecordingFileSystem::fread(void* buffer, size_t size, size_t count, void* stream)
{
    record("fread");
    return base()->fread(buffer, size, count, stream);
}

size_t RecordingFileSystem::fwrite(const void* buffer, size_t size, size_t count, void* stream)
{
    record("fwrite");
    return base()->fwrite(buffer, size, count, stream);
}

int RecordingFileSystem::fflush(void* stream)
{
    record("fflush");
    return base()->fflush(stream);
}

int RecordingFileSystem::fseek(void* stream, int32_t offset, int origin)
{
    record("fseek");
    return base()->fseek(stream, offset, origin);
}

int32_t RecordingFileSystem::ftell(void* stream)
{
    record("ftell");
    return base()->ftell(stream);
}

char* RecordingFileSystem::fgets(char* buffer, int size, void* stream)
{
    record("fgets");
    return base()->fgets(buffer, size, stream);
}

int RecordingFileSystem::fputs(const char* text, void* stream)
{
    record("fputs");
    return base()->fputs(text, stream);
}

int RecordingFileSystem::rename(const char* oldPath, const char* newPath)
{
    record(std::string("rename ") + oldPath + " " + newPath);
    return base()->rename(oldPath, newPath);
}

int RecordingFileSystem::remove(const char* path)
{
    record(std::string("remove ") + path);
    return base()->remove(path);
}

int RecordingFileSystem::findfirst(const char* pattern, FileInfo* info)
{
    record(std::string("findfirst ") + pattern);
    return base()->findfirst(pattern, info);
}

int RecordingFileSystem::findnext(int id, FileInfo* info)
{
    record("findnext");
    return base()->findnext(id, info);
}

int RecordingFileSystem::findclose(int id)
{
    record("findclose");
    return base()->findclose(id);
}

int RecordingFileSystem::mkdir(const char* path)
{
    record(std::string("mkdir ") + path);
    return base()->mkdir(path);
}

int RecordingFileSystem::rmdir(const char* path)
{
    record(std::string("rmdir ") + path);
    return base()->rmdir(path);
}

int RecordingFileSystem::statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
                                uint64_t* freeBytes)
{
    record(std::string("statfs ") + path);
    return base()->statfs(path, availableToCaller, totalBytes, freeBytes);
}

int RecordingFileSystem::access(const char* path, int mode)
{
    record(std::string("access ") + path);
    return base()->access(path, mode);
}

int RecordingFileSystem::stat(const char* path, FileInfo* info)
{
    record(std::string("stat ") + path);
    return base()->stat(path, info);
}

ScopedFileSystemHook::ScopedFileSystemHook(const std::string& prefix, Ormix::Direr::IFileSystem* fs)
    : m_prefix(prefix)
{
    Ormix::Direr::hookFileSystem(m_prefix.c_str(), fs);
}

ScopedFileSystemHook::~ScopedFileSystemHook()
{
    Ormix::Direr::hookFileSystem(m_prefix.c_str(), nullptr);
}

ScopedLogLevel::ScopedLogLevel(int level) : m_saved(Ormix::Direr::getLogLevel())
{
    Ormix::Direr::setLogLevel(level);
}

ScopedLogLevel::~ScopedLogLevel()
{
    Ormix::Direr::setLogLevel(m_saved);
}

} // namespace FileTest
