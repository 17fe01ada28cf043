#include "direr/direr3/System.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

void assertFailed(const char* expression, const char* function, const char* file, long line)
{
    fprintf(stderr, "***** Internal Program Error - assertion (%s) failed in %s: %s(%ld)\n", expression,
            function, file, line);
    custom_abort();
}

void assertFailedWithMessage(const char* expression, const char* message, const char* function,
                             const char* file, long line)
{
    fprintf(stderr, "***** Internal Program Error - assertion (%s) failed in %s: %s(%ld): %s\n", expression,
            function, file, line, message);
    custom_abort();
}

uint64_t getProcessId()
{
    return GetCurrentProcessId();
}

int highestBitIndex(uint32_t value)
{
    if (value == 0)
        return 0;
    int index = 31;
    if ((value & 0xFFFF0000u) == 0) {
        value <<= 16;
        index -= 16;
    }
    if ((value & 0xFF000000u) == 0) {
        value <<= 8;
        index -= 8;
    }
    if ((value & 0xF0000000u) == 0) {
        value <<= 4;
        index -= 4;
    }
    if ((value & 0xC0000000u) == 0) {
        value <<= 2;
        index -= 2;
    }
    if ((value & 0x80000000u) == 0)
        index -= 1;
    return index;
}

} // namespace Direr
} // namespace Ormix

void custom_abort()
{
    Ormix::Direr::logInfo("custom_abort");
    abort();
}

int systemCall(const char* command)
{
    using namespace Ormix::Direr;
    if (command == nullptr)
        return 1;
    logTrace("systemcall command:%s\n", command);
    // CreateProcessA may write into its command line, so it gets a copy of its own.
    char commandLine[260];
    if (strlen(command) >= sizeof(commandLine)) {
        logError("systemCall's input parameter is too long, command:%s\n", command);
        return -1;
    }
    memset(commandLine, 0, sizeof(commandLine));
    strcpy(commandLine, command);

    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    memset(&process, 0, sizeof(process));
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        logWarn("systemCall CreateProcessA cmd:%s failed\n", commandLine);
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return 0;
}
