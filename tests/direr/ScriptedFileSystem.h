#ifndef NORVAK_TESTS_DIRER_SCRIPTEDFILESYSTEM_H
#define NORVAK_TESTS_DIRER_SCRIPTEDFILESYSTEM_H

#include <cstdint>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "direr/direr3/FileSystem.h"

namespace FileTest {

// A back end for the paths under prefix(): it serves them from a fresh temporary folder through the
// default back end, records what the file objects ask of it, and can be told to move fewer bytes,
// report another size or transfer bytes. Registered for its prefix while it lives.
class ScriptedFileSystem : public Ormix::Direr::IFileSystem {
public:
    static const size_t unlimited = SIZE_MAX;

    ScriptedFileSystem();

    static const char* prefix() { return "hooked:"; }
    // The path that the file objects open for name, and the real file behind it.
    static std::string path(const std::string& name) { return prefix() + name; }
    std::string realPath(const std::string& name) const { return m_folder.file(name); }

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
    int64_t fdTransfer(int descriptor, uint64_t argument, uint32_t count) override;
    int fseek64(void* stream, int64_t offset, int origin) override;
    int64_t ftell64(void* stream) override;

    // What was asked.
    std::vector<std::string> modes;
    std::vector<size_t> readRequests;
    std::vector<int> getsSizes;
    int seekCalls = 0;
    int openStreams = 0;

    // How to answer: bytes per fread or fwrite call, bytes fread delivers in all before it reports
    // nothing, the size stat reports instead of the real one, fputs's result, fdTransfer's result.
    size_t readChunk = unlimited;
    size_t readBudget = unlimited;
    size_t writeChunk = unlimited;
    bool reportSize = false;
    uint64_t reportedSize = 0;
    bool failPuts = false;
    int64_t transferResult = 0;

private:
    Ormix::Direr::IFileSystem* real() const;
    std::string resolve(const char* path) const;

    FileTest::TempDirectory m_folder;
    FileTest::ScopedFileSystemHook m_hook;
};

} // namespace FileTest

#endif
