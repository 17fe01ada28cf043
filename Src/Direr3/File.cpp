#include "direr/direr3/File.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

#include "direr/direr3/FileDefaultOpt.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/System.h"
#include "direr/direr3/Thread.h"

namespace Ormix {
namespace Direr {

// The state of either file class; Size is the width of its length and position.
template <class Size>
struct FileRecord {
    FileRecord() : m_stream(nullptr), m_loadBuffer(nullptr), m_length(0), m_position(0),
                   m_opt(FileDefaultOpt::instance())
    {
    }

    void* m_stream;
    unsigned char* m_loadBuffer;
    Size m_length;
    Size m_position;
    IFileSystem* m_opt;
};

struct CFile::Internal : FileRecord<uint32_t> {
};

struct CLfsFile::Internal : FileRecord<uint64_t> {
};

namespace {

const char sourceFile[] = ".\\Src\\Direr3\\File.cpp";

// What sets the two classes apart besides their read, write and gets.
struct CFileTraits {
    typedef CFile File;
    typedef uint32_t Size;
    typedef int32_t Offset;
    typedef int Result;
    static constexpr bool keepsDirectHint = true;
    static constexpr const char* openFunction = "bool __cdecl Ormix::Direr::CFile::open(const char *,unsigned int)";
    static constexpr long openLine = 606;
    static constexpr const char* fallocateText = "this platform CFile::fallocate not support.\n";
    static constexpr const char* fstatText = "this platform CFile::fstat not support.\n";

    static int seek(IFileSystem* fs, void* stream, Offset offset, int mode) { return fs->fseek(stream, offset, mode); }
    static int64_t tell(IFileSystem* fs, void* stream) { return fs->ftell(stream); }
    static void logInvalidFlags(const void* self, unsigned int flags)
    {
        logError("this:%p CFile::open() dwFlags:%d is invalid\n", self, static_cast<int>(flags));
    }
    static void logShortLoad(const void* self, Size length, Result got, const char* reason)
    {
        logWarn("this:%p CFile::load() length:%d, ret:%d, errmsg:%s\n", self, static_cast<int>(length), got, reason);
    }
};

struct CLfsFileTraits {
    typedef CLfsFile File;
    typedef uint64_t Size;
    typedef int64_t Offset;
    typedef int64_t Result;
    static constexpr bool keepsDirectHint = false;
    static constexpr const char* openFunction = "bool __cdecl Ormix::Direr::CLfsFile::open(const char *,unsigned int)";
    static constexpr long openLine = 1211;
    static constexpr const char* fallocateText = "this platform CLfsFile::fallocate not support.\n";
    static constexpr const char* fstatText = "this platform CLfsFile::fstat not support.\n";

    static int seek(IFileSystem* fs, void* stream, Offset offset, int mode) { return fs->fseek64(stream, offset, mode); }
    static int64_t tell(IFileSystem* fs, void* stream) { return fs->ftell64(stream); }
    static void logInvalidFlags(const void* self, unsigned int flags)
    {
        logError("this:%p CLfsFile::open() dwFlags:%d is invalid\n", self, static_cast<int>(flags));
    }
    static void logShortLoad(const void* self, Size length, Result got, const char* reason)
    {
        logWarn("this:%p CLfsFile::load() length:%ju, ret:%jd, errmsg:%s\n", self, static_cast<uintmax_t>(length),
                static_cast<intmax_t>(got), reason);
    }
};

// The fopen mode for dwFlags, or false for an invalid access value.
bool buildOpenMode(unsigned int flags, bool keepsDirectHint, char (&mode)[8])
{
    const bool create = (flags & CFile::createFile) != 0;
    const bool keep = (flags & CFile::keepContent) != 0;
    switch (flags & 15) {
    case CFile::accessRead:
        strcpy(mode, "rb");
        break;
    case CFile::accessWrite:
        strcpy(mode, keep ? "ab" : "wb");
        break;
    case CFile::accessReadWrite:
        strcpy(mode, !create ? "rb+" : keep ? "ab+" : "wb+");
        break;
    default:
        return false;
    }
    if (flags & CFile::noInherit)
        strcat(mode, "e");
    if (keepsDirectHint && (flags & CFile::directHint))
        strcat(mode, "d");
    return true;
}

int descriptorOf(void* stream)
{
    return _fileno(static_cast<FILE*>(stream));
}

bool setStreamBuffer(void* stream, char* buffer, int mode, size_t size)
{
    if (stream == nullptr) {
        logWarn("CFile::setvbuf failed, file has not been opened!\n");
        return false;
    }
    if (::setvbuf(static_cast<FILE*>(stream), buffer, mode, size) != 0) {
        logWarn("CFile::setvbuf failed\n");
        return false;
    }
    return true;
}

// The operations both classes share, with the object itself where they call its virtual operations.
template <class Traits>
struct FileOps {
    typedef typename Traits::File File;
    typedef typename Traits::Size Size;
    typedef typename Traits::Offset Offset;
    typedef typename Traits::Result Result;
    typedef FileRecord<Size> Record;

    static bool isOpen(const Record& r) { return r.m_stream != nullptr; }

    // The runtime's stream functions fault on a NULL buffer, so one is refused like a closed file.
    static bool refuses(const Record& r, const void* buffer, size_t count)
    {
        return !isOpen(r) || (buffer == nullptr && count != 0);
    }

    static Size backendPosition(const Record& r)
    {
        const int64_t reported = Traits::tell(r.m_opt, r.m_stream);
        return reported < 0 ? 0 : static_cast<Size>(reported);
    }

    static void raiseLengthToPosition(Record& r)
    {
        if (r.m_length < r.m_position)
            r.m_length = r.m_position;
    }

    static void syncWithBackend(Record& r)
    {
        r.m_position = backendPosition(r);
        raiseLengthToPosition(r);
    }

    static bool open(File& self, Record& r, const char* path, unsigned int flags)
    {
        if (isOpen(r))
            self.close();
        if (r.m_loadBuffer != nullptr)
            self.unload();
        r.m_opt = findFileSystem(path);
        if (r.m_opt == nullptr)
            assertFailed("m_internal->m_opt", Traits::openFunction, sourceFile, Traits::openLine);
        char mode[8];
        if (!buildOpenMode(flags, Traits::keepsDirectHint, mode)) {
            Traits::logInvalidFlags(&self, flags);
            return false;
        }
        r.m_stream = r.m_opt->fopen(path, mode);
        if (r.m_stream == nullptr)
            return false;
        r.m_position = backendPosition(r);
        if ((flags & CFile::createFile) && !(flags & CFile::keepContent)) {
            r.m_length = 0;
        } else {
            FileInfo info;
            memset(&info, 0, sizeof(info));
            r.m_length = r.m_opt->stat(path, &info) == 0 ? static_cast<Size>(info.size) : 0;
        }
        return true;
    }

    static void close(Record& r)
    {
        if (!isOpen(r))
            return;
        r.m_opt->fclose(r.m_stream);
        r.m_stream = nullptr;
        r.m_length = 0;
        delete[] r.m_loadBuffer;
        r.m_loadBuffer = nullptr;
        r.m_position = 0;
        r.m_opt = FileDefaultOpt::instance();
    }

    static void unload(File& self, Record& r)
    {
        self.close();
        delete[] r.m_loadBuffer;
        r.m_loadBuffer = nullptr;
    }

    static unsigned char* load(File& self, Record& r, const char* path)
    {
        if (r.m_loadBuffer != nullptr)
            return r.m_loadBuffer;
        if (!self.open(path, CFile::keepContent))
            return nullptr;
        if (r.m_length == 0) {
            r.m_length = self.seek(0, 2);
            self.seek(0, 0);
        }
        if (r.m_length == 0)
            return nullptr;
        r.m_loadBuffer = new unsigned char[r.m_length];
        self.seek(0, 0);
        const Result got = self.read(r.m_loadBuffer, r.m_length);
        if (static_cast<Size>(got) == r.m_length)
            return r.m_loadBuffer;
        // Taken before the diagnostic command can change it.
        const int readError = errno;
        char command[32] = {};
        snprintf(command, sizeof(command), "%s%d%s%d", "ls -lh /proc/",
                 static_cast<int>(CThread::queryCurrentThreadId()), "/fd/",
                 isOpen(r) ? descriptorOf(r.m_stream) : -1);
        systemCall(command);
        Traits::logShortLoad(&self, r.m_length, got, strerror(readError));
        self.unload();
        return nullptr;
    }

    static void flush(Record& r)
    {
        if (!isOpen(r))
            return;
        r.m_opt->fflush(r.m_stream);
        syncWithBackend(r);
    }

    static Size seek(Record& r, Offset offset, int origin)
    {
        if (!isOpen(r))
            return 0;
        Size target;
        switch (origin) {
        case SEEK_SET:
            target = static_cast<Size>(offset);
            break;
        case SEEK_CUR:
            target = r.m_position + static_cast<Size>(offset);
            break;
        case SEEK_END:
            target = r.m_length + static_cast<Size>(offset);
            break;
        default:
            return 0;
        }
        if (target == r.m_position && origin != SEEK_END)
            return target;
        if (Traits::seek(r.m_opt, r.m_stream, offset, origin) < 0)
            return 0;
        r.m_position = backendPosition(r);
        return r.m_position;
    }

    static Size getPosition(const Record& r) { return isOpen(r) ? r.m_position : 0; }

    static Size getLength(File& self, Record& r)
    {
        if (!isOpen(r))
            return 0;
        if (r.m_length == 0) {
            const Size remembered = self.getPosition();
            r.m_length = self.seek(0, SEEK_END);
            self.seek(static_cast<Offset>(remembered), SEEK_SET);
        }
        return r.m_length;
    }

    // size is at most INT_MAX here; a size below 1 would make the runtime's fgets fault.
    static char* gets(Record& r, char* buffer, int64_t size)
    {
        if (!isOpen(r) || buffer == nullptr || size < 1)
            return nullptr;
        char* line = r.m_opt->fgets(buffer, static_cast<int>(size), r.m_stream);
        if (line != nullptr)
            r.m_position += static_cast<Size>(strlen(line));
        return line;
    }

    static Result puts(Record& r, const char* text)
    {
        if (!isOpen(r))
            return 0;
        if (text == nullptr)
            return EOF;
        const int written = r.m_opt->fputs(text, r.m_stream);
        if (written != EOF)
            r.m_position += static_cast<Size>(strlen(text));
        raiseLengthToPosition(r);
        return written;
    }

    static Result fdTransfer(Record& r, uint64_t argument, uint32_t count)
    {
        if (!isOpen(r))
            return -1;
        const Result moved = static_cast<Result>(r.m_opt->fdTransfer(descriptorOf(r.m_stream), argument, count));
        if (moved < 1)
            return moved;
        r.m_position += static_cast<Size>(moved);
        raiseLengthToPosition(r);
        return moved;
    }

    static void destroy(Record* r)
    {
        close(*r);
        delete[] r->m_loadBuffer;
        delete r;
    }
};

typedef FileOps<CFileTraits> CFileOps;
typedef FileOps<CLfsFileTraits> CLfsFileOps;

// Moves count bytes in passes of at most INT64_MAX bytes until all moved or a pass moved nothing,
// which logs with the given format (object, total, done, request, 0).
template <class Pass>
int64_t transferInPasses(const void* self, size_t count, Pass pass, const char* failureFormat)
{
    size_t done = 0;
    while (done < count) {
        const size_t request = count - done < static_cast<size_t>(INT64_MAX) ? count - done : INT64_MAX;
        const size_t moved = pass(done, request);
        if (moved == 0) {
            logWarn(failureFormat, self, static_cast<intmax_t>(count), static_cast<intmax_t>(done), request,
                    static_cast<size_t>(0));
            break;
        }
        done += moved;
    }
    return static_cast<int64_t>(done);
}

} // namespace

CFile::CFile() : m_internal(new Internal)
{
}

CFile::~CFile()
{
    CFileOps::destroy(m_internal);
}

bool CFile::open(const char* path, unsigned int dwFlags)
{
    return CFileOps::open(*this, *m_internal, path, dwFlags);
}

void CFile::close()
{
    CFileOps::close(*m_internal);
}

unsigned char* CFile::load(const char* path)
{
    return CFileOps::load(*this, *m_internal, path);
}

void CFile::unload()
{
    CFileOps::unload(*this, *m_internal);
}

int CFile::read(void* buffer, size_t count)
{
    if (CFileOps::refuses(*m_internal, buffer, count))
        return -1;
    const size_t got = m_internal->m_opt->fread(buffer, 1, count, m_internal->m_stream);
    m_internal->m_position += static_cast<uint32_t>(got);
    return static_cast<int>(got);
}

int CFile::write(const void* buffer, size_t count)
{
    if (CFileOps::refuses(*m_internal, buffer, count))
        return -1;
    const size_t written = m_internal->m_opt->fwrite(buffer, 1, count, m_internal->m_stream);
    if (written < count) {
        const int error = errno;
        logWarn("fwrite failed, expected:%u, actual:%u, errno:%d, errmsg:%s\n", static_cast<unsigned>(count),
                static_cast<unsigned>(written), error, strerror(error));
    }
    CFileOps::syncWithBackend(*m_internal);
    return static_cast<int>(written);
}

void CFile::flush()
{
    CFileOps::flush(*m_internal);
}

uint32_t CFile::seek(int32_t offset, int origin)
{
    return CFileOps::seek(*m_internal, offset, origin);
}

uint32_t CFile::getPosition()
{
    return CFileOps::getPosition(*m_internal);
}

uint32_t CFile::getLength()
{
    return CFileOps::getLength(*this, *m_internal);
}

char* CFile::gets(char* buffer, int size)
{
    return CFileOps::gets(*m_internal, buffer, size);
}

int CFile::puts(const char* text)
{
    return CFileOps::puts(*m_internal, text);
}

bool CFile::isOpen()
{
    return CFileOps::isOpen(*m_internal);
}

int CFile::fdTransfer(uint64_t argument, uint32_t count)
{
    return CFileOps::fdTransfer(*m_internal, argument, count);
}

bool CFile::setvbuf(char* buffer, int mode, size_t size)
{
    return setStreamBuffer(m_internal->m_stream, buffer, mode, size);
}

bool CFile::fallocate(uint64_t, uint64_t)
{
    logError("%s", CFileTraits::fallocateText);
    return false;
}

bool CFile::fstat(FileInfo*)
{
    logError("%s", CFileTraits::fstatText);
    return false;
}

bool CFile::reserved1()
{
    return false;
}

bool CFile::reserved2()
{
    return false;
}

CLfsFile::CLfsFile() : m_internal(new Internal)
{
}

CLfsFile::~CLfsFile()
{
    CLfsFileOps::destroy(m_internal);
}

bool CLfsFile::open(const char* path, unsigned int dwFlags)
{
    return CLfsFileOps::open(*this, *m_internal, path, dwFlags);
}

void CLfsFile::close()
{
    CLfsFileOps::close(*m_internal);
}

unsigned char* CLfsFile::load(const char* path)
{
    return CLfsFileOps::load(*this, *m_internal, path);
}

void CLfsFile::unload()
{
    CLfsFileOps::unload(*this, *m_internal);
}

int64_t CLfsFile::read(void* buffer, size_t count)
{
    if (CLfsFileOps::refuses(*m_internal, buffer, count))
        return -1;
    Internal& r = *m_internal;
    const int64_t done = transferInPasses(
        this, count,
        [&r, buffer](size_t offset, size_t request) {
            return r.m_opt->fread(static_cast<char*>(buffer) + offset, 1, request, r.m_stream);
        },
        "this:%p fread get error, total:%jd has read:%jd, expected:%zu return actuallen:%zu\n");
    r.m_position += static_cast<uint64_t>(done);
    return done;
}

int64_t CLfsFile::write(const void* buffer, size_t count)
{
    if (CLfsFileOps::refuses(*m_internal, buffer, count))
        return -1;
    Internal& r = *m_internal;
    const int64_t done = transferInPasses(
        this, count,
        [&r, buffer](size_t offset, size_t request) {
            return r.m_opt->fwrite(static_cast<const char*>(buffer) + offset, 1, request, r.m_stream);
        },
        "this:%p fwrite get error, total:%jd has write:%jd,expected:%zu return actuallen:%zu");
    CLfsFileOps::syncWithBackend(r);
    return done;
}

void CLfsFile::flush()
{
    CLfsFileOps::flush(*m_internal);
}

uint64_t CLfsFile::seek(int64_t offset, int origin)
{
    return CLfsFileOps::seek(*m_internal, offset, origin);
}

uint64_t CLfsFile::getPosition()
{
    return CLfsFileOps::getPosition(*m_internal);
}

uint64_t CLfsFile::getLength()
{
    return CLfsFileOps::getLength(*this, *m_internal);
}

char* CLfsFile::gets(char* buffer, int64_t size)
{
    if (!CLfsFileOps::isOpen(*m_internal))
        return nullptr;
    if (size > INT_MAX) {
        logWarn("this:%p Bytes need to be seeked has been over the _MAX_INT_VALUE.\n", static_cast<void*>(this));
        return nullptr;
    }
    return CLfsFileOps::gets(*m_internal, buffer, size);
}

int64_t CLfsFile::puts(const char* text)
{
    return CLfsFileOps::puts(*m_internal, text);
}

bool CLfsFile::isOpen()
{
    return CLfsFileOps::isOpen(*m_internal);
}

int64_t CLfsFile::fdTransfer(uint64_t argument, uint32_t count)
{
    return CLfsFileOps::fdTransfer(*m_internal, argument, count);
}

bool CLfsFile::setvbuf(char* buffer, int mode, size_t size)
{
    return setStreamBuffer(m_internal->m_stream, buffer, mode, size);
}

bool CLfsFile::fallocate(uint64_t, uint64_t)
{
    logError("%s", CLfsFileTraits::fallocateText);
    return false;
}

bool CLfsFile::fstat(FileInfo*)
{
    logError("%s", CLfsFileTraits::fstatText);
    return false;
}

bool CLfsFile::reserved1()
{
    return false;
}

bool CLfsFile::reserved2()
{
    return false;
}

} // namespace Direr
} // namespace Ormix
