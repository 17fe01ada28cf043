#include "FileObject.h"

namespace Ormix {
namespace Direr {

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

} // namespace Direr
} // namespace Ormix
