#include "direr/direr3/LogConfig.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "direr/direr3/PrintLog.h"

#include "LogFileSettings.h"
#include "LogSettings.h"
#include "LogStages.h"
#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

namespace {

const char* const usageLines[] = {
    "logfilter command usage:\n",
    "logfilter -loglevel [levelnum](0-no printlevel, 1-fatal, 2-error, 3-warn, 4-info, 5-trace, 6-debug): set "
    "log level\n",
    "logfilter -logmodule [modulename] [on/off] #turn module's log on/off\n",
    "logfilter -logmodule [on/off] #turn ALL module's log on/off\n",
    "logfilter -logpath [logpath/] #logger module's log to logpath or cancel logger(by set path to )\n",
    "logfilter -logmodulestatistics  [on/off] #turn ALL module's logstatistics func on/off\n",
    "logfiter -logsize [logsize] #log file max size limited to logsize Kbytes\n",
    "logfiter -logsavesetting bysize [logsize] [maxnumber]#(logsize-log will save as a new file if log's size "
    "reaches to logsize),(maxnumber-total log file)\n",
    "logfiter -logsavesetting byday [on/off] [maxnumber] #(on-log will save as a new file if date "
    "changes),(maxnumber-total log file)\n",
    "logfiter -logsavesetting none #log file save in the old way\n",
};

enum {
    invalidLogDirLine = 222,
    // The largest kilobyte count whose byte size is still a positive signed 32-bit number.
    maxSizeKilobytes = 2097151,
};

void printUsage()
{
    for (const char* line : usageLines)
        printf("%s", line);
}

// ASCII only, so the result does not depend on the locale.
char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameText(const char* a, const char* b)
{
    while (*a != '\0' && lowerCase(*a) == lowerCase(*b)) {
        ++a;
        ++b;
    }
    return lowerCase(*a) == lowerCase(*b);
}

bool isOn(const char* value)
{
    return sameText(value, "on");
}

// Reads like atoi, but out-of-range numbers stop at the int limits instead of wrapping.
int readNumber(const char* text)
{
    return static_cast<int>(strtol(text, nullptr, 10));
}

int32_t sizeLimitBytes(const char* kilobytes)
{
    int count = readNumber(kilobytes);
    return count >= 1 && count <= maxSizeKilobytes ? count * 1024 : 0;
}

int32_t maxFiles(const char* text)
{
    int count = readNumber(text);
    return count > 0 ? count : 0;
}

void setModuleSwitch(const char* const* argv)
{
    {
        CScopedLock lock(moduleSwitchMutex());
        moduleSwitchMap()[argv[1]] = isOn(argv[2]);
    }
    moduleFilterOn.store(1, std::memory_order_relaxed);
    logSwitch.store(logSwitchByModule, std::memory_order_relaxed);
}

void setLogPath(const char* const* argv)
{
    CScopedLock lock(logFileMutex());
    logFilePath() = argv[1];
    normalizeLogPath();
}

void setSaveNone(const char* const* argv)
{
    if (!sameText(argv[1], "none"))
        return;
    CScopedLock lock(logFileMutex());
    logSaveOldMode.store(true);
}

void setRotation(const char* const* argv)
{
    const bool byDay = sameText(argv[1], "byday");
    if (!byDay && !sameText(argv[1], "bysize"))
        return;
    CScopedLock lock(logFileMutex());
    if (byDay)
        logByDay.store(isOn(argv[2]));
    else
        logSizeLimit.store(sizeLimitBytes(argv[2]));
    logMaxFiles.store(maxFiles(argv[3]));
    logSaveOldMode.store(false);
}

struct CommandRow {
    const char* option;
    int count;
    // true: count or more elements; false: exactly count.
    bool orMore;
    void (*apply)(const char* const* argv);
};

const CommandRow commandRows[] = {
    {"-loglevel", 2, true, [](const char* const* argv) { setLogLevel(readNumber(argv[1])); }},
    {"-logmodule", 3, true, setModuleSwitch},
    {"-logmodule", 2, false,
     [](const char* const* argv) {
         logSwitch.store(sameText(argv[1], "off") ? logSwitchOff : logSwitchAll, std::memory_order_relaxed);
     }},
    {"-logtime", 2, true,
     [](const char* const* argv) { setPrintOptionFlag(offsetof(PrintOptions, hideTime), !isOn(argv[1])); }},
    {"-logthread", 2, true,
     [](const char* const* argv) { setPrintOptionFlag(offsetof(PrintOptions, hideThreadId), !isOn(argv[1])); }},
    {"-logversion", 2, true,
     [](const char* const* argv) { setPrintOptionFlag(offsetof(PrintOptions, hideVersion), !isOn(argv[1])); }},
    {"-logfunction", 2, true,
     [](const char* const* argv) { setPrintOptionFlag(offsetof(PrintOptions, showFunction), isOn(argv[1])); }},
    {"-logpath", 2, true, setLogPath},
    {"-logsize", 2, true,
     [](const char* const* argv) {
         CScopedLock lock(logFileMutex());
         logSizeLimit.store(sizeLimitBytes(argv[1]));
     }},
    {"-logmodulestatistics", 2, false,
     [](const char* const* argv) { moduleStatisticsOn.store(isOn(argv[1]), std::memory_order_relaxed); }},
    {"-logsavesetting", 2, false, setSaveNone},
    {"-logsavesetting", 4, false, setRotation},
};

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

void normalizeLogPath()
{
    std::string& path = logFilePath();
    if (path.empty())
        return;
    if (isSeparator(path.back())) {
        printf("[%s:%d]logDir is invalid\n", loggerSourcePath, static_cast<int>(invalidLogDirLine));
        path.clear();
        return;
    }
    // '/' separates folders as well, so 'D:/logs/app.log' keeps its folder.
    const size_t folderEnd = path.find_last_of("\\/");
    if (folderEnd == std::string::npos) {
        path.insert(0, "./");
        logFindPattern() = "./*";
        return;
    }
    logFindPattern() = path.substr(0, folderEnd + 1) + "*";
}

void setLogFilter(int argc, char** argv)
{
    if (argc == 0) {
        printUsage();
        return;
    }
    if (argc < 0 || argv == nullptr)
        return;
    // A missing element reads as an empty text.
    const char* values[4] = {"", "", "", ""};
    const int used = argc < 4 ? argc : 4;
    for (int i = 0; i < used; ++i)
        values[i] = argv[i] != nullptr ? argv[i] : "";

    if (argc == 1 && strcmp(values[0], "-h") == 0) {
        printUsage();
        return;
    }
    for (const CommandRow& row : commandRows) {
        if (strcmp(values[0], row.option) != 0)
            continue;
        if (row.orMore ? argc >= row.count : argc == row.count) {
            row.apply(values);
            return;
        }
    }
}

} // namespace Direr
} // namespace Ormix
