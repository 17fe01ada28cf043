#include "direr/direr3/Print.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <windows.h>

#include "direr/direr3/PrintLog.h"

#include "LogSettings.h"
#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

namespace {

enum {
    levelTableSize = 7,
};

const char* const levelNameTable[levelTableSize] = {"", "fatal ", "error ", "warn ", "info ", "trace ", "debug "};
const unsigned char levelColorTable[levelTableSize] = {0, 5, 4, 6, 2, 7, 3};

PrintOptionBlock printOptionBlock;
PrintOptionBlock* const pPrintOption = &printOptionBlock;

// Console state; unguarded like the settings: concurrent lines may colour each other's text.
HANDLE consoleHandle = nullptr;
bool outputIsConsole = false;
WORD savedAttributes = 0;
int colorRestored = 1;

// Levels outside the tables use their nearest row, so no caller can read past them.
int tableRow(int level)
{
    if (level < 0)
        return 0;
    if (level >= levelTableSize)
        return levelTableSize - 1;
    return level;
}

bool option(int index)
{
    return loadOption(printOptionBlock.flags[index]) != 0;
}

// The handle is taken once and kept. Whether it is a console is learnt with it: the colour calls
// would fail and change nothing on anything else, and each failing call still costs a round trip to
// the system, for every line.
bool standardOutputIsConsole()
{
    if (consoleHandle == nullptr) {
        consoleHandle = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode;
        outputIsConsole = GetConsoleMode(consoleHandle, &mode) != 0;
    }
    return outputIsConsole;
}

// Appends one formatted piece into what is left of the room; a piece that does not fit is cut
// and only the bytes actually written are counted.
class HeaderWriter {
public:
    HeaderWriter(char* buffer, int size) : m_buffer(buffer), m_size(size), m_length(0) {}

    void add(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        int room = m_size - m_length;
        if (room <= 1)
            return;
        va_list args;
        va_start(args, format);
        int written = vsnprintf(m_buffer + m_length, room, format, args);
        va_end(args);
        if (written > 0)
            m_length += written < room ? written : room - 1;
    }

    int length() const { return m_length; }

private:
    char* m_buffer;
    int m_size;
    int m_length;
};

bool isPlainVersion(const char* version)
{
    return version == nullptr || version[0] == '\0' || strcmp(version, "Unknown") == 0;
}

} // namespace

PrintOptionBlock* getPrintOption()
{
    return pPrintOption;
}

SystemTime* getLocalSystemTime(SystemTime* out)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    out->year = now.wYear;
    out->month = now.wMonth;
    out->day = now.wDay;
    out->weekday = now.wDayOfWeek;
    out->hour = now.wHour;
    out->minute = now.wMinute;
    out->second = now.wSecond;
    out->millisecond = now.wMilliseconds;
    memset(out->reserved, 0, sizeof(out->reserved));
    return out;
}

int fileNameOffset(const char* path)
{
    int length = static_cast<int>(strlen(path));
    for (int i = length - 1; i >= 0; --i) {
        if (path[i] == '\\')
            return i == length - 1 ? -1 : i + 1;
    }
    return -1;
}

void setConsoleColor(uint16_t attributes)
{
    const bool console = standardOutputIsConsole();
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (console && GetConsoleScreenBufferInfo(consoleHandle, &info))
        savedAttributes = info.wAttributes;
    fflush(stdout);
    if (console)
        SetConsoleTextAttribute(consoleHandle, attributes);
}

void restoreConsoleColor()
{
    const bool console = standardOutputIsConsole();
    fflush(stdout);
    if (console)
        SetConsoleTextAttribute(consoleHandle, savedAttributes);
}

void restoreColorAtLineEnd()
{
    if (atLineStart.load(std::memory_order_relaxed) != 1)
        return;
    if (option(optNoColor) && colorRestored)
        return;
    restoreConsoleColor();
    colorRestored = 1;
}

int formatLogHeader(char* buffer, int size, int level, const char* module, const char* fileName,
                    const char* function, int line, const char* version, SystemTime* stamp)
{
    SystemTime now;
    getLocalSystemTime(&now);
    if (stamp != nullptr)
        *stamp = now;
    if (atLineStart.load(std::memory_order_relaxed) == 0)
        return 0;

    const int row = tableRow(level);
    if (!option(optNoColor)) {
        setConsoleColor(levelColorTable[row]);
        colorRestored = 0;
    }

    const bool tagged = option(optTaggedFormat);
    HeaderWriter header(buffer, size);
    header.add("[");
    if (tagged)
        header.add("|T: ");
    if (option(optShowDate))
        header.add("%04d-%02d-%02dT", now.year, now.month, now.day);
    if (option(optHideTime))
        header.add(" ");
    else if (option(optShowMilliseconds))
        header.add("%02d:%02d:%02d.%03d ", now.hour, now.minute, now.second, now.millisecond);
    else
        header.add("%02d:%02d:%02d ", now.hour, now.minute, now.second);
    if (!option(optHideLevel))
        header.add(tagged ? "L:%s|" : "%s", levelNameTable[row]);
    if (!option(optHideModule))
        header.add(tagged ? "[%s] " : "%s", module);
    if (!option(optHideVersion)) {
        if (tagged)
            header.add("[ver:%s] ", version);
        else if (isPlainVersion(version))
            header.add(" ");
        else
            header.add(":%s ", version);
    } else if (!option(optHideModule) && !tagged) {
        header.add(" ");
    }
    if (!option(optHideThreadId))
        header.add(tagged ? "tid:%d " : "%d ", static_cast<int>(GetCurrentThreadId()));
    if (!option(optHideFile))
        header.add(tagged ? "F:%s|" : "%s:", fileName);
    if (!option(optHideLine))
        header.add(tagged ? "l:%d|" : "%d", line);
    if (option(optShowFunction))
        header.add(tagged ? "f:%s|" : " %s", function);
    if (tagged)
        header.add("m:");
    header.add("]");
    return header.length();
}

void defaultPrintOutput(int, const char* line)
{
    OutputDebugStringA(line);
    fputs(line, stdout);
}

int printConsole(int level, const char* module, const char* file, const char* function, int line,
                 const char* version, const char* format, ...)
{
    if (level == logLevelDebug)
        level = logLevelTrace;
    if (level > logLevel.load(std::memory_order_relaxed) || logSwitch.load(std::memory_order_relaxed) == 0)
        return 0;
    const char* fileName = file;
    if (file != nullptr) {
        int offset = fileNameOffset(file);
        if (offset >= 0)
            fileName = file + offset;
    }

    char buffer[logLineBufferSize];
    memset(buffer, 0, sizeof(buffer));
    int headerLength = formatLogHeader(buffer, logLineMaxText, level, module, fileName, function, line, version,
                                       nullptr);
    if (headerLength < 0)
        return 0;
    va_list args;
    va_start(args, format);
    bool cut = false;
    int length = appendLogMessage(buffer, headerLength, format, args, &cut);
    va_end(args);
    atLineStart.store(cut || (length > 0 && buffer[length - 1] == '\n') ? 1 : 0, std::memory_order_relaxed);

    OutputDebugStringA(buffer);
    fputs(buffer, stdout);
    restoreColorAtLineEnd();
    return length;
}

} // namespace Direr
} // namespace Ormix
