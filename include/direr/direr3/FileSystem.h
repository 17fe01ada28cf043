#ifndef DIRER_DIRER3_FILESYSTEM_H
#define DIRER_DIRER3_FILESYSTEM_H

#include <cstddef>
#include <cstdint>

namespace Ormix {
namespace Direr {

// A directory entry (search) or the status of a path (stat), as a file-system back end reports it.
struct FileInfo {
    char name[260];      // NUL-terminated: the entry's name, or the path given to stat
    uint16_t attrib;     // search: the entry's attribute bits (0x10 directory); stat: st_mode
    int64_t timeCreate;  // seconds since 1970-01-01 00:00:00 UTC
    int64_t timeAccess;
    int64_t timeWrite;
    uint64_t size;       // a search reports only the low 32 bits
};

// A file-system back end, shaped after the runtime's stream, search and path functions. A stream is
// the opaque handle that fopen returned. Int results are 0 for success and -1 for failure unless
// noted; stream operations report as the runtime's function of the same name.
class IFileSystem {
public:
    virtual ~IFileSystem();

    virtual void* fopen(const char* path, const char* mode) = 0;
    virtual int fclose(void* stream) = 0;
    virtual size_t fread(void* buffer, size_t size, size_t count, void* stream) = 0;
    virtual size_t fwrite(const void* buffer, size_t size, size_t count, void* stream) = 0;
    virtual int fflush(void* stream) = 0;
    virtual int fseek(void* stream, int32_t offset, int origin) = 0;
    virtual int32_t ftell(void* stream) = 0;
    virtual char* fgets(char* buffer, int size, void* stream) = 0;
    virtual int fputs(const char* text, void* stream) = 0;
    virtual int rename(const char* oldPath, const char* newPath) = 0;
    virtual int remove(const char* path) = 0;
    // Returns a search id (0 or more) and the first entry, or -1.
    virtual int findfirst(const char* pattern, FileInfo* info) = 0;
    // 0 and the next entry, or -1 when none is left or the id is unknown.
    virtual int findnext(int id, FileInfo* info) = 0;
    virtual int findclose(int id) = 0;
    virtual int mkdir(const char* path) = 0;
    virtual int rmdir(const char* path) = 0;
    virtual int statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
                       uint64_t* freeBytes) = 0;
    virtual int access(const char* path, int mode) = 0;
    virtual int stat(const char* path, FileInfo* info) = 0;

    // Moves up to count bytes from a descriptor into the file; the argument is passed through.
    // Returns the bytes moved, 0 when nothing moved (this default), negative on failure.
    virtual int64_t fdTransfer(int descriptor, uint64_t argument, uint32_t count);
    virtual int fseek64(void* stream, int64_t offset, int origin);
    virtual int64_t ftell64(void* stream);
};

// The back end registered for the first matching prefix in registration-slot order (not the longest),
// or the default back end; never null.
IFileSystem* findFileSystem(const char* path);

// Registers fs for paths beginning with prefix (cut to 255 characters; at most 31 registrations,
// a further one is dropped), or with fs null removes the first registration of prefix.
// The caller keeps ownership of fs and must keep it alive while it is registered.
void hookFileSystem(const char* prefix, IFileSystem* fs);

} // namespace Direr
} // namespace Ormix

#endif
