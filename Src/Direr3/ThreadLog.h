#ifndef DIRER_SRC_THREADLOG_H
#define DIRER_SRC_THREADLOG_H

namespace Ormix {
namespace Direr {

// The thread module's lines: module and version "Unknown", the module's source path, the caller's
// qualified function name and its line number.
void logThreadLine(int level, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

} // namespace Direr
} // namespace Ormix

#endif
