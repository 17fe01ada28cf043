#ifndef NORVAK_TESTS_DIRER_FILETESTSUPPORT_H
#define NORVAK_TESTS_DIRER_FILETESTSUPPORT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "direr/direr3/FileSystem.h"

namespace FileTest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// path() ends without a separator.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "\\" + name
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

void writeFile(const std::string& path, const std::string& content);
// The bytes of the file as stored, or "<missing>".
std::string readFile(const std::string& path);
bool exists(const std::string& path);
// Names in the folder, sorted, without "." and "..".
std::vector<std::string> listFolder(const std::string& path);

// A back end that records each call as "operation path" and forwards it to the default back end.
class RecordingFileSystem : public Ormix::Direr::IFileSystem {
public:
    std::vector<std::string> calls;

    void* fopen(const char* path, const char* mode) override;
    int fclose(void* stream) override;
    size_t fread(void* buffer, size_t size, size_t count, void* stream) override;
    size_t fwrite(const void* buffer, size_t size, size_t count, void* stream) override;
    int fflush(void* stream) override;
    int fseek(void* stream, int32_t offset, int origin) override;
    int32_t ftell(void* stream) override;
    char* fgets(char* buffer, int size, void* stream) override;
    int fputs(const char* text, void* stream) override;
    int rename(const char* oldPath, const char* newPath) override;
    int remove(const char* path) override;
    int findfirst(const char* pattern, Ormix::Direr::FileInfo* info) override;
    int findnext(int id, Ormix::Direr::FileInfo* info) override;
    int findclose(int id) override;
    int mkdir(const char* path) override;
    int rmdir(const char* path) override;
    int statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes, uint64_t* freeBytes) override;
    int access(const char* path, int mode) override;
    int stat(const char* path, Ormix::Direr::FileInfo* info) override;

private:
    void record(const std::string& call);
};

// Registers a back end for a prefix for the length of a scope.
class ScopedFileSystemHook {
public:
    ScopedFileSystemHook(const std::string& prefix, Ormix::Direr::IFileSystem* fs);
    ~ScopedFileSystemHook();
    ScopedFileSystemHook(const ScopedFileSystemHook&) = delete;
    ScopedFileSystemHook& operator=(const ScopedFileSystemHook&) = delete;

private:
    std::string m_prefix;
};

// Sets the process log level for the length of a scope.
class ScopedLogLevel {
public:
    explicit ScopedLogLevel(int level);
    ~ScopedLogLevel();
    ScopedLogLevel(const ScopedLogLevel&) = delete;
    ScopedLogLevel& operator=(const ScopedLogLevel&) = delete;

private:
    int m_saved;
};

} // namespace FileTest

#endif
