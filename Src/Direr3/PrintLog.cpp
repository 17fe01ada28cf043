#include "direr/direr3/PrintLog.h"

#include <cstdio>
#include <cstring>

#include "LogSettings.h"
#include "LogStages.h"
#include "NeverDestroyed.h"
#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

std::atomic<int> logLevel(logLevelInfo);
std::atomic<int> logSwitch(logSwitchAll);
std::atomic<unsigned char> moduleFilterOn(0);
std::atomic<int> atLineStart(1);
PrintOptions storedPrintOptions;

std::map<std::string, bool>& moduleSwitchMap()
{
    static NeverDestroyed<std::map<std::string, bool>> map;
    return map.get();
}

CMutex& moduleSwitchMutex()
{
    static NeverDestroyed<CMutex> mutex;
    return mutex.get();
}

namespace {

// Out of line, like the assembly below: only calls that pass the level test while the per-module
// filter is on come here.
__attribute__((noinline)) bool moduleSwitchedOff(const char* module)
{
    std::map<std::string, bool>& map = moduleSwitchMap();
    CScopedLock lock(moduleSwitchMutex());
    std::map<std::string, bool>::const_iterator entry = map.find(module);
    return entry != map.end() && !entry->second;
}

bool passesFilter(int level, const char* module)
{
    if (level > logLevel.load(std::memory_order_relaxed))
        return false;
    int switchValue = logSwitch.load(std::memory_order_relaxed);
    if (switchValue == logSwitchOff)
        return false;
    if (switchValue == logSwitchByModule && moduleFilterOn.load(std::memory_order_relaxed) != 0 &&
        module != nullptr)
        return !moduleSwitchedOff(module);
    return true;
}

const char* cutFileName(const char* file)
{
    const char* backslash = strrchr(file, '\\');
    return backslash != nullptr ? backslash + 1 : file;
}

CTime logStamp(const SystemTime& time)
{
    CTime stamp;
    stamp.year = static_cast<int32_t>(time.year);
    stamp.month = static_cast<int32_t>(time.month);
    stamp.day = static_cast<int32_t>(time.day);
    stamp.weekday = static_cast<int32_t>(time.weekday);
    stamp.hour = static_cast<int32_t>(time.hour);
    stamp.minute = static_cast<int32_t>(time.minute);
    stamp.second = static_cast<int32_t>(time.second);
    stamp.reserved = 0;
    return stamp;
}

} // namespace

int appendLogMessage(char* buffer, int headerLength, const char* format, va_list args, bool* cut)
{
    const int room = logLineMaxText - headerLength;
    int needed = vsnprintf(buffer + headerLength, room + 1, format, args);
    if (needed < 0)
        needed = 0;
    *cut = needed > room;
    return headerLength + (*cut ? room : needed);
}

namespace {

// Everything after the filter. Kept out of line so that a dropped call never pays for the line
// buffer's stack frame (whose pages are probed on entry).
__attribute__((noinline)) int assembleAndDispatch(int level, const char* module, const char* file,
                                                  const char* function, int line, const char* version,
                                                  const char* format, va_list args)
{
    const char* headerVersion =
        version != nullptr && loadOption(storedPrintOptions.hideVersion) == 0 ? version : "";
    char buffer[logLineBufferSize];
    memset(buffer, 0, sizeof(buffer));
    SystemTime time;
    memset(&time, 0, sizeof(time));
    int headerLength = formatLogHeader(buffer, logLineMaxText, level, module, cutFileName(file), function, line,
                                       headerVersion, &time);
    if (headerLength < 0)
        return 0;
    const CTime stamp = logStamp(time);

    bool cut = false;
    int length = appendLogMessage(buffer, headerLength, format, args, &cut);
    atLineStart.store(cut || (length > 0 && buffer[length - 1] == '\n') ? 1 : 0, std::memory_order_relaxed);

    dispatchLogLine(level, buffer);
    restoreColorAtLineEnd();
    if (loadOption(storedPrintOptions.noLogFile) == 0)
        writeLogFile(buffer, length, stamp);
    if (moduleStatisticsOn.load(std::memory_order_relaxed))
        addModuleStatistics(module, length);
    return length;
}

} // namespace

int logPrintV(int level, const char* module, const char* file, const char* function, int line,
              const char* version, const char* format, va_list args)
{
    if (level == logLevelDebug)
        level = logLevelTrace;
    if (!passesFilter(level, module))
        return 0;
    return assembleAndDispatch(level, module, file, function, line, version, format, args);
}

int logPrint(int level, const char* module, const char* file, const char* function, int line,
             const char* version, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = logPrintV(level, module, file, function, line, version, format, args);
    va_end(args);
    return length;
}

#define DIRER_LEVEL_WRAPPER(name, level)                                                   \
    int name(const char* format, ...)                                                      \
    {                                                                                      \
        va_list args;                                                                      \
        va_start(args, format);                                                            \
        int length = logPrintV(level, "Unknown", "Unknown", "", 0, "", format, args);      \
        va_end(args);                                                                      \
        return length;                                                                     \
    }

DIRER_LEVEL_WRAPPER(logFatal, logLevelFatal)
DIRER_LEVEL_WRAPPER(logError, logLevelError)
DIRER_LEVEL_WRAPPER(logWarn, logLevelWarn)
DIRER_LEVEL_WRAPPER(logInfo, logLevelInfo)
DIRER_LEVEL_WRAPPER(logTrace, logLevelTrace)

#undef DIRER_LEVEL_WRAPPER

int logModule(int level, const char* module, const char* format, ...)
{
    if (level < logLevelFatal || level > logLevelDebug)
        return 0;
    va_list args;
    va_start(args, format);
    int length = logPrintV(level, module, "Unknown", "", 0, "", format, args);
    va_end(args);
    return length;
}

int getLogLevel()
{
    return logLevel.load(std::memory_order_relaxed);
}

void setLogLevel(int level)
{
    logLevel.store(level, std::memory_order_relaxed);
}

PrintOptions* getStoredPrintOptions()
{
    return &storedPrintOptions;
}

} // namespace Direr
} // namespace Ormix
