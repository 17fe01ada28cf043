#ifndef DIRER_DIRER3_HEXDUMP_H
#define DIRER_DIRER3_HEXDUMP_H

namespace Ormix {
namespace Direr {

// Logs length bytes at data at trace level, sixteen to a line: the address, the bytes in hex and
// the printable ones (blank to 'z') as characters; a header-only line follows every 32nd full line.
void dumpHex(const void* data, int length);

} // namespace Direr
} // namespace Ormix

#endif
