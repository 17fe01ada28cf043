#include "direr/direr3/HexDump.h"

#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

namespace {

enum {
    bytesPerLine = 16,
    // An empty line follows the line at this offset within each 512-byte block.
    blockBytes = 512,
};

char shownAs(unsigned char byte)
{
    return byte >= 0x20 && byte <= 0x7A ? static_cast<char>(byte) : '.';
}

// One dump line of count bytes (1 to 16), padded to the full width. Every piece is its own
// trace call, as the dump is assembled on the logger's open line.
void dumpLine(const unsigned char* bytes, int count)
{
    logTrace("%p: ", static_cast<const void*>(bytes));
    for (int column = 0; column < bytesPerLine; ++column) {
        if (column < count)
            logTrace("%02x ", bytes[column]);
        else
            logTrace("   ");
    }
    logTrace("  ");
    for (int column = 0; column < count; ++column)
        logTrace("%c", shownAs(bytes[column]));
    logTrace("\n");
}

} // namespace

void dumpHex(const void* data, int length)
{
    if (data == nullptr || length <= 0)
        return;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    int offset = 0;
    for (; offset + bytesPerLine <= length; offset += bytesPerLine) {
        dumpLine(bytes + offset, bytesPerLine);
        if (offset % blockBytes == blockBytes - bytesPerLine)
            logTrace("\n");
    }
    if (offset < length)
        dumpLine(bytes + offset, length - offset);
}

} // namespace Direr
} // namespace Ormix
