#include "ThreadLog.h"

#include <cstdarg>

#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

void logThreadLine(int level, const char* function, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logPrintV(level, "Unknown", ".\\Src\\Direr3\\Thread.cpp", function, line, "Unknown", format, args);
    va_end(args);
}

} // namespace Direr
} // namespace Ormix
