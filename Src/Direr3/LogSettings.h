#ifndef DIRER_SRC_LOGSETTINGS_H
#define DIRER_SRC_LOGSETTINGS_H

#include <atomic>
#include <cstdarg>
#include <map>
#include <string>

#include "direr/direr3/Mutex.h"
#include "direr/direr3/Print.h"

namespace Ormix {
namespace Direr {

// A line is assembled in a buffer of this size on the caller's stack: at most 8191 bytes of text and a NUL.
enum {
    logLineBufferSize = 8192,
    logLineMaxText = logLineBufferSize - 1,
};

// Formats the message behind a header of headerLength bytes, cutting it so the text stays within
// logLineMaxText; returns the line's length and sets cut when the message did not fit.
int appendLogMessage(char* buffer, int headerLength, const char* format, va_list args, bool* cut)
    __attribute__((format(printf, 3, 0)));

// The logger's own failures are printed on standard output, not logged, as "[%s:%d]" with this
// path and a line number, followed by the text.
inline constexpr char loggerSourcePath[] = ".\\Src\\Direr3\\PrintLog.cpp";

// The logger's filter settings. They are read on every call without a lock; relaxed atomics keep
// a setter running beside logging threads well defined at the cost of a plain load.
extern std::atomic<int> logLevel;
extern std::atomic<int> logSwitch;
extern std::atomic<unsigned char> moduleFilterOn;
extern std::atomic<int> atLineStart;
extern PrintOptions storedPrintOptions;

// Per-module on/off table; a module without an entry is printed. Lookup and insertion share
// moduleSwitchMutex(), which is only taken while the per-module filter is active.
std::map<std::string, bool>& moduleSwitchMap();
CMutex& moduleSwitchMutex();

} // namespace Direr
} // namespace Ormix

#endif
