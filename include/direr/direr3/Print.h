#ifndef DIRER_DIRER3_PRINT_H
#define DIRER_DIRER3_PRINT_H

#include <cstdint>

namespace Ormix {
namespace Direr {

// Shapes every log line's header. Thirteen flags (nonzero is on), then 19 bytes kept but never read.
struct PrintOptions {
    unsigned char hideTime;
    unsigned char noColor;
    unsigned char hideModule;
    unsigned char hideLevel;
    unsigned char hideThreadId;
    unsigned char hideVersion;
    unsigned char showFunction;
    unsigned char hideFile;
    unsigned char hideLine;
    unsigned char showDate;
    unsigned char showMilliseconds;
    unsigned char taggedFormat;
    unsigned char noLogFile;
    unsigned char reserved[19];
};
static_assert(sizeof(PrintOptions) == 32, "PrintOptions is a 32-byte record");

enum { printOptionFlagCount = 13 };

// The header's own copy of the 13 flags, in PrintOptions order.
struct PrintOptionBlock {
    unsigned char flags[printOptionFlagCount];
};

// The local clock as the header reads it; the four reserved words stay zero.
struct SystemTime {
    uint32_t year;
    uint32_t month;
    uint32_t day;
    uint32_t weekday;
    uint32_t hour;
    uint32_t minute;
    uint32_t second;
    uint32_t millisecond;
    uint32_t reserved[4];
};

// A console-only twin of logPrint: no hooks, no log file, no statistics, no module table.
int printConsole(int level, const char* module, const char* file, const char* function, int line,
                 const char* version, const char* format, ...)
    __attribute__((format(printf, 7, 8)));

} // namespace Direr
} // namespace Ormix

#endif
