#include "FileObject.h"

#include <climits>
#include <cstdint>

namespace Ormix {
namespace Direr {

struct CLfsFile::Internal : FileRecord<uint64_t> {
};

namespace {

struct CLfsFileTraits {
    typedef CLfsFile File;
    typedef uint64_t Size;
    typedef int64_t Offset;
    typedef int64_t Result;
    static constexpr bool keepsDirectHint = false;
    static constexpr const char* openFunction = "bool __cdecl Ormix::Direr::CLfsFile::open(const char *,unsigned int)";
    static constexpr long openLine = 1211;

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
    CLfsFileOps::beginTransfer(*m_internal, Transfer::reading);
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
    CLfsFileOps::beginTransfer(*m_internal, Transfer::writing);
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
    logError("this platform CLfsFile::fallocate not support.\n");
    return false;
}

bool CLfsFile::fstat(FileInfo*)
{
    logError("this platform CLfsFile::fstat not support.\n");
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
