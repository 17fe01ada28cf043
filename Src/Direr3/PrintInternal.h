#ifndef DIRER_SRC_PRINTINTERNAL_H
#define DIRER_SRC_PRINTINTERNAL_H

#include <cstddef>
#include <cstdint>

#include "direr/direr3/Print.h"

namespace Ormix {
namespace Direr {

// Reads the local clock into stamp (when not null) and, at a line start, writes the header into
// buffer (at most size - 1 bytes and a NUL), colouring the console for the level first.
// Returns the header's length, 0 for a continued line.
int formatLogHeader(char* buffer, int size, int level, const char* module, const char* fileName,
                    const char* function, int line, const char* version, SystemTime* stamp);

// The output used when no primary print hook is set: the debugger, then standard output.
void defaultPrintOutput(int level, const char* line);

void setConsoleColor(uint16_t attributes);
void restoreConsoleColor();
// Puts the console colour back after a line that ended (or was cut).
void restoreColorAtLineEnd();

// Index just after the last backslash; -1 when there is none, it is the last character, or path is empty.
int fileNameOffset(const char* path);

SystemTime* getLocalSystemTime(SystemTime* out);

// Index of each flag in PrintOptions and in the header's block.
enum PrintOptionIndex {
    optHideTime,
    optNoColor,
    optHideModule,
    optHideLevel,
    optHideThreadId,
    optHideVersion,
    optShowFunction,
    optHideFile,
    optHideLine,
    optShowDate,
    optShowMilliseconds,
    optTaggedFormat,
    optNoLogFile,
};
static_assert(optNoLogFile + 1 == printOptionFlagCount, "one index per flag");

// The header's option block; never null.
PrintOptionBlock* getPrintOption();

// Option bytes are read by logging threads while a setter may write them.
inline unsigned char loadOption(const unsigned char& flag)
{
    return __atomic_load_n(&flag, __ATOMIC_RELAXED);
}

inline void storeOption(unsigned char& flag, unsigned char value)
{
    __atomic_store_n(&flag, value, __ATOMIC_RELAXED);
}

// Sets flag index (a PrintOptions offset below printOptionFlagCount) in both the stored record and
// the header's block, so the next header follows it.
void setPrintOptionFlag(size_t index, bool on);

// Writes "[", at most maxChars characters of text, "]" and a blank into out, without a NUL;
// returns the bytes written.
int formatBracketedName(const char* text, char* out, uint32_t maxChars);

} // namespace Direr
} // namespace Ormix

#endif
