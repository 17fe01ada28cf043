#ifndef DIRER_DIRER3_FILEDEFAULTOPT_H
#define DIRER_DIRER3_FILEDEFAULTOPT_H

#include <cstdint>
#include <map>

#include "direr/direr3/FileSystem.h"
#include "direr/direr3/Mutex.h"

namespace Ormix {
namespace Direr {

template <class T>
class Singleton;

// The library's own back end over the runtime library; one per process.
class FileDefaultOpt : public IFileSystem {
public:
    static FileDefaultOpt* instance();

    ~FileDefaultOpt() override;

    // Mode letters: r, w, a, + and b as the runtime has them; e makes the descriptor
    // non-inheritable; d is accepted and ignored. Streams are fully buffered with 16384 bytes.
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
    // Ids run 0, 1, 2 ... and are never given out twice, also after findclose.
    int findfirst(const char* pattern, FileInfo* info) override;
    int findnext(int id, FileInfo* info) override;
    int findclose(int id) override;
    int mkdir(const char* path) override;
    int rmdir(const char* path) override;
    int statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
               uint64_t* freeBytes) override;
    int access(const char* path, int mode) override;
    int stat(const char* path, FileInfo* info) override;
    // Not available here: always -1.
    int64_t fdTransfer(int descriptor, uint64_t argument, uint32_t count) override;
    int fseek64(void* stream, int64_t offset, int origin) override;
    int64_t ftell64(void* stream) override;

private:
    friend class Singleton<FileDefaultOpt>;

    FileDefaultOpt() = default;
    FileDefaultOpt(const FileDefaultOpt&) = delete;
    FileDefaultOpt& operator=(const FileDefaultOpt&) = delete;

    // Search id to the runtime's search handle; entries stay after findclose so ids are never reused,
    // marked closed so that a closed search is never used again.
    std::map<int32_t, intptr_t> m_findHandles;
    CMutex m_findMutex;
};

} // namespace Direr
} // namespace Ormix

#endif
