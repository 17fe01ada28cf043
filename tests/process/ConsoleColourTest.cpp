// Console colours on a console of the program's own, whose attributes can be read back. Only this
// program's lines ever reach the logger, so its standard-output handle, taken at the first colour
// change, is the console made here.
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/Print.h"
#include "direr/direr3/PrintLog.h"

namespace {

using namespace Ormix::Direr;

// The blue background is in none of the colours expected for a level, so a console put back to
// these attributes differs even from a trace line, whose three foreground bits are the same.
const WORD startAttributes = BACKGROUND_BLUE | FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

HANDLE ownConsole()
{
    // Runs once, at the first call. A process can be attached to one console only, so the
    // inherited one is given up before AllocConsole, which would fail otherwise.
    static HANDLE console = [] {
        FreeConsole();
        AllocConsole();
        // CONOUT$ names the console's screen buffer even when standard output was redirected. Read
        // access is needed to query the attributes, write access to set them.
        HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        SetStdHandle(STD_OUTPUT_HANDLE, output);
        return output;
    }();
    return console;
}

// Returns 0xFFFF when the buffer cannot be queried; SetUp stops the test on that value, so later
// comparisons work on real attributes.
WORD attributes()
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(ownConsole(), &info))
        return 0xFFFF;
    return info.wAttributes;
}

// The two calls that colour the console, given a level and a text.
struct Printer {
    const char* name;
    int (*print)(int level, const char* text);
};

// The lambdas capture nothing and so convert to plain function pointers. The text goes through
// "%s", which keeps a percent sign in it from being read as a format.
const Printer printers[] = {
    {"logPrint", [](int level, const char* text) {
         return logPrint(level, "Colour", "Colour.cpp", "print", 1, "Unknown", "%s", text);
     }},
    {"printConsole", [](int level, const char* text) {
         return printConsole(level, "Colour", "Colour.cpp", "print", 1, "Unknown", "%s", text);
     }},
};

class ConsoleColour : public testing::Test {
protected:
    void SetUp() override
    {
        // This first call also makes the console and sets the standard-output handle, which has to
        // happen before a test prints its first line.
        ASSERT_NE(attributes(), 0xFFFF) << "no console to read back";
        SetConsoleTextAttribute(ownConsole(), startAttributes);
        setLogLevel(logLevelTrace);
        setNoColor(false);
    }

    static void setNoColor(bool on)
    {
        PrintOptions options;
        // Clears the fields not set below, which would otherwise hold whatever was on the stack.
        memset(&options, 0, sizeof(options));
        options.noColor = on ? 1 : 0;
        options.noLogFile = 1;
        setPrintOptions(options);
    }
};

TEST_F(ConsoleColour, EachLevelColoursItsLineUntilTheLineEnds)
{
    const struct {
        int level;
        WORD colour;
    } cases[] = {
        {logLevelFatal, FOREGROUND_RED | FOREGROUND_BLUE},
        {logLevelError, FOREGROUND_RED},
        {logLevelWarn, FOREGROUND_RED | FOREGROUND_GREEN},
        {logLevelInfo, FOREGROUND_GREEN},
        {logLevelTrace, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE},
        {logLevelDebug, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE},  // printed as trace
    };
    for (const Printer& printer : printers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << printer.name << " level " << c.level);
            // No newline yet, so the line stays open and its colour can be read back between two
            // calls.
            printer.print(c.level, "open ");
            EXPECT_EQ(attributes(), c.colour) << "while the line is open";
            printer.print(c.level, "still open ");
            EXPECT_EQ(attributes(), c.colour) << "a continued line keeps the colour";
            printer.print(c.level, "ended\n");
            EXPECT_EQ(attributes(), startAttributes) << "after the line's end";
        }
    }
}

TEST_F(ConsoleColour, NoColorLeavesTheConsoleAsItIs)
{
    // Differs from startAttributes, so a second, unwanted restore would show up as a change.
    const WORD other = FOREGROUND_GREEN | FOREGROUND_BLUE;
    for (const Printer& printer : printers) {
        SCOPED_TRACE(printer.name);
        setNoColor(true);
        printer.print(logLevelError, "open ");
        EXPECT_EQ(attributes(), startAttributes);
        printer.print(logLevelError, "ended\n");
        EXPECT_EQ(attributes(), startAttributes);

        // A colour still set from a line opened before noColor is put back once, at that line's end.
        setNoColor(false);
        printer.print(logLevelWarn, "open ");
        setNoColor(true);
        printer.print(logLevelWarn, "ended\n");
        EXPECT_EQ(attributes(), startAttributes);
        SetConsoleTextAttribute(ownConsole(), other);
        printer.print(logLevelWarn, "whole line\n");
        EXPECT_EQ(attributes(), other) << "nothing left to put back";
        // The next printer's first checks expect the start attributes again.
        SetConsoleTextAttribute(ownConsole(), startAttributes);
    }
}

} // namespace
