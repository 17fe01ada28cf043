#ifndef DIRER_DIRER3_FILE_H
#define DIRER_DIRER3_FILE_H

#include <cstddef>
#include <cstdint>

namespace Ormix {
namespace Direr {

class IFileSystem;
struct FileInfo;

// A file opened through the back end that serves its path (chosen at open, kept until close), with a
// 32-bit length and position. Every operation but fallocate and fstat is harmless on a closed object.
class CFile {
public:
    // The low four bits of dwFlags hold the access value (0, 1 or 2); other values are refused.
    enum OpenFlags {
        accessRead = 0,
        accessWrite = 1,
        accessReadWrite = 2,
        noInherit = 0x80,
        createFile = 0x1000,
        keepContent = 0x2000,
        directHint = 0x10000,
    };

    struct Internal;

    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes (and unloads) whatever the object held first, also when the new open then fails.
    virtual bool open(const char* path, unsigned int dwFlags);
    virtual void close();
    // The whole file, owned by the object until unload or close; NULL when it cannot be read. While a
    // buffer is held, later calls return it and ignore the path.
    virtual unsigned char* load(const char* path);
    virtual void unload();
    virtual int read(void* buffer, size_t count);
    virtual int write(const void* buffer, size_t count);
    virtual void flush();
    // origin 0 from the start, 1 from the position, 2 from the end; the new position, 0 on failure.
    virtual uint32_t seek(int32_t offset, int origin);
    virtual uint32_t getPosition();
    virtual uint32_t getLength();
    virtual char* gets(char* buffer, int size);
    virtual int puts(const char* text);
    virtual bool isOpen();
    // Hands the stream's descriptor, argument and count to the back end; the bytes it moved, or its
    // failure (-1 when not open or the back end cannot transfer).
    virtual int fdTransfer(uint64_t argument, uint32_t count);
    virtual bool setvbuf(char* buffer, int mode, size_t size);
    // Not available on this platform: always false.
    virtual bool fallocate(uint64_t offset, uint64_t length);
    virtual bool fstat(FileInfo* info);
    virtual bool reserved1();
    virtual bool reserved2();

    // Path operations through the back end that serves the path (rename: oldPath), looked up at each
    // call; true exactly when that back end reported success. Nothing is logged.
    static bool access(const char* path, int mode);
    static bool makeDirectory(const char* path);
    static bool remove(const char* path);
    static bool removeDirectory(const char* path);
    static bool rename(const char* oldPath, const char* newPath);
    static bool stat(const char* path, FileInfo* info);
    static bool statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
                       uint64_t* freeBytes);

private:
    Internal* m_internal;
};

// CFile's twin for large files: a 64-bit length and position, and reads and writes repeated until
// every byte moved or a pass moved nothing.
class CLfsFile {
public:
    struct Internal;

    CLfsFile();
    virtual ~CLfsFile();
    CLfsFile(const CLfsFile&) = delete;
    CLfsFile& operator=(const CLfsFile&) = delete;

    // dwFlags as CFile::open takes them (CFile::OpenFlags), except that directHint is ignored.
    virtual bool open(const char* path, unsigned int dwFlags);
    virtual void close();
    virtual unsigned char* load(const char* path);
    virtual void unload();
    virtual int64_t read(void* buffer, size_t count);
    virtual int64_t write(const void* buffer, size_t count);
    virtual void flush();
    virtual uint64_t seek(int64_t offset, int origin);
    virtual uint64_t getPosition();
    virtual uint64_t getLength();
    // Refuses sizes above 2147483647.
    virtual char* gets(char* buffer, int64_t size);
    virtual int64_t puts(const char* text);
    virtual bool isOpen();
    virtual int64_t fdTransfer(uint64_t argument, uint32_t count);
    virtual bool setvbuf(char* buffer, int mode, size_t size);
    virtual bool fallocate(uint64_t offset, uint64_t length);
    virtual bool fstat(FileInfo* info);
    virtual bool reserved1();
    virtual bool reserved2();

    // Path operations through the back end that serves the path (rename: oldPath), looked up at each
    // call; true exactly when that back end reported success. Nothing is logged.
    static bool access(const char* path, int mode);
    static bool makeDirectory(const char* path);
    static bool remove(const char* path);
    static bool removeDirectory(const char* path);
    static bool rename(const char* oldPath, const char* newPath);
    static bool stat(const char* path, FileInfo* info);
    static bool statfs(const char* path, uint64_t* availableToCaller, uint64_t* totalBytes,
                       uint64_t* freeBytes);

private:
    Internal* m_internal;
};

} // namespace Direr
} // namespace Ormix

#endif
