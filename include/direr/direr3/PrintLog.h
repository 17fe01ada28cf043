#ifndef DIRER_DIRER3_PRINTLOG_H
#define DIRER_DIRER3_PRINTLOG_H

#include <cstdarg>

#include "direr/direr3/Print.h"

namespace Ormix {
namespace Direr {

// Log levels: a call is printed when its level (debug counted as trace) is at most the process level.
enum LogLevel {
    logLevelNone = 0,
    logLevelFatal = 1,
    logLevelError = 2,
    logLevelWarn = 3,
    logLevelInfo = 4,
    logLevelTrace = 5,
    logLevelDebug = 6,
};

// 0 drops every call, 1 lets the per-module table decide, anything else prints all modules.
enum LogSwitch {
    logSwitchOff = 0,
    logSwitchByModule = 1,
    logSwitchAll = 2,
};

// Formats are C99 printf formats (%zu, %jd, ...), as the runtime's own vsnprintf takes them.
// Returns the bytes produced by the call (header and message, at most 8191), 0 when it was dropped.
int logPrint(int level, const char* module, const char* file, const char* function, int line,
             const char* version, const char* format, ...)
    __attribute__((format(gnu_printf, 7, 8)));
int logPrintV(int level, const char* module, const char* file, const char* function, int line,
              const char* version, const char* format, va_list args)
    __attribute__((format(gnu_printf, 7, 0)));

// Reports of the library's own modules: module and file "Unknown", line 0.
int logFatal(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
int logError(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
int logWarn(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
int logInfo(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
int logTrace(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

// A line for the given module; levels outside 1..6 print nothing and return 0.
int logModule(int level, const char* module, const char* format, ...)
    __attribute__((format(gnu_printf, 3, 4)));

int getLogLevel();
void setLogLevel(int level);
PrintOptions* getStoredPrintOptions();

} // namespace Direr
} // namespace Ormix

#endif
