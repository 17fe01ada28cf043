#include "FileObject.h"

namespace Ormix {
namespace Direr {

struct CFile::Internal : FileRecord<uint32_t> {
};

namespace {

struct CFileTraits {
    typedef CFile File;
    typedef uint32_t Size;
    typedef int32_t Offset;
    typedef int Result;
    static constexpr bool keepsDirectHint = true;
    static constexpr const char* openFunction = "bool __cdecl Ormix::Direr::CFile::open(const char *,unsigned int)";
    static constexpr long openLine = 606;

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

typedef FileOps<CFileTraits> CFileOps;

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
    CFileOps::beginTransfer(*m_internal, Transfer::reading);
    const size_t got = m_internal->m_opt->fread(buffer, 1, count, m_internal->m_stream);
    m_internal->m_position += static_cast<uint32_t>(got);
    return static_cast<int>(got);
}

int CFile::write(const void* buffer, size_t count)
{
    if (CFileOps::refuses(*m_internal, buffer, count))
        return -1;
    CFileOps::beginTransfer(*m_internal, Transfer::writing);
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
    logError("this platform CFile::fallocate not support.\n");
    return false;
}

bool CFile::fstat(FileInfo*)
{
    logError("this platform CFile::fstat not support.\n");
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

} // namespace Direr
} // namespace Ormix
