/*
 * Runs argument lists of the logfilter command through setLogFilter() and checks both the printed
 * text and the settings left behind. The table-driven case builds its expected state by applying a
 * small function to a fixed starting state, then compares text dumps of the settings, so a row
 * fails on an unwanted change as well as on a missing one. The later cases run several commands in
 * a row and watch their joint effect on the settings, on the header of the next line and on which
 * modules still print.
 */
#include <regex>
#include <windows.h>
#include <sstream>
#include <vector>

#include "OutputCapture.h"

#include "HookRecorder.h"
#include "LogConfigFixture.h"

namespace {

using namespace Ormix::Direr;
using TestSupport::StreamCapture;

// Everything a command can change, as one comparable text.
std::string settingsText()
{
    std::ostringstream out;
    out << "level " << logLevel.load() << ", switch " << logSwitch.load() << ", filter "
        << int(moduleFilterOn.load()) << ", modules {";
    for (const auto& entry : moduleSwitchMap())
        out << entry.first << "=" << entry.second << " ";
    // A header option lives in two places, printed as stored/block. An update that reaches only
    // one shows as 1/0 or 0/1 and fails the comparison.
    const PrintOptions& stored = storedPrintOptions;
    const PrintOptionBlock& block = *getPrintOption();
    out << "}, hideTime " << int(stored.hideTime) << "/" << int(block.flags[optHideTime]) << ", hideThreadId "
        << int(stored.hideThreadId) << "/" << int(block.flags[optHideThreadId]) << ", hideVersion "
        << int(stored.hideVersion) << "/" << int(block.flags[optHideVersion]) << ", showFunction "
        << int(stored.showFunction) << "/" << int(block.flags[optShowFunction]) << ", path '" << logFilePath()
        << "', pattern '" << logFindPattern() << "', limit " << logSizeLimit.load() << ", max "
        << logMaxFiles.load() << ", byDay " << logByDay.load() << ", saveOld " << logSaveOldMode.load()
        << ", statistics " << moduleStatisticsOn.load();
    return out.str();
}

// Compared byte for byte with the output, spelling and spacing included, so a change to the
// command's help must be made here too.
const char usageText[] =
    "logfilter command usage:\n"
    "logfilter -loglevel [levelnum](0-no printlevel, 1-fatal, 2-error, 3-warn, 4-info, 5-trace, 6-debug): set log "
    "level\n"
    "logfilter -logmodule [modulename] [on/off] #turn module's log on/off\n"
    "logfilter -logmodule [on/off] #turn ALL module's log on/off\n"
    "logfilter -logpath [logpath/] #logger module's log to logpath or cancel logger(by set path to )\n"
    "logfilter -logmodulestatistics  [on/off] #turn ALL module's logstatistics func on/off\n"
    "logfiter -logsize [logsize] #log file max size limited to logsize Kbytes\n"
    "logfiter -logsavesetting bysize [logsize] [maxnumber]#(logsize-log will save as a new file if log's size "
    "reaches to logsize),(maxnumber-total log file)\n"
    "logfiter -logsavesetting byday [on/off] [maxnumber] #(on-log will save as a new file if date "
    "changes),(maxnumber-total log file)\n"
    "logfiter -logsavesetting none #log file save in the old way\n";

const char invalidDirText[] = "[.\\Src\\Direr3\\PrintLog.cpp:222]logDir is invalid\n";

// One command and its outcome. The arguments start with the option itself; no program name comes
// first.
struct FilterCase {
    std::vector<const char*> argv;
    // Applies to the starting settings what the command must change; null when nothing changes.
    void (*expect)();
    const char* printed;
};

void setHeaderFlag(int index, unsigned char value)
{
    // Treats the stored options as an array of bytes, which holds only while their order matches
    // the option indexes. Both copies are set, as settingsText() prints both.
    reinterpret_cast<unsigned char*>(&storedPrintOptions)[index] = value;
    getPrintOption()->flags[index] = value;
}

class LogFilter : public LogConfigFixture {
protected:
    // Starting settings chosen so that each row's change shows.
    static void startingSettings()
    {
        logLevel = logLevelInfo;
        logSwitch = logSwitchAll;
        moduleFilterOn = 0;
        moduleSwitchMap().clear();
        for (int flag : {optHideTime, optHideThreadId, optHideVersion, optShowFunction})
            setHeaderFlag(flag, 0);
        logFilePath() = "./old.log";
        logFindPattern() = "./*";
        logSizeLimit = 1024;
        logMaxFiles = 5;
        logByDay = false;
        logSaveOldMode = false;
        moduleStatisticsOn = false;
    }

    static void run(const FilterCase& c)
    {
        // First pass: the start plus the row's own change gives the expected text. The state is
        // then reset, so the command itself works from the same start.
        startingSettings();
        if (c.expect != nullptr)
            c.expect();
        const std::string expected = settingsText();
        startingSettings();
        std::vector<char*> argv;
        std::string shown;
        for (const char* arg : c.argv) {
            // The vector borrows the row's pointers, and a null argument is passed on as null. The
            // cast is there for the char** parameter; the strings are literals and must not be
            // written to.
            argv.push_back(const_cast<char*>(arg));
            shown += std::string(" '") + (arg != nullptr ? arg : "(null)") + "'";
        }
        std::string printed;
        {
            // The capture ends with this block, so failure messages from the checks below stay out
            // of it.
            StreamCapture out(1);
            setLogFilter(static_cast<int>(argv.size()), argv.data());
            printed = out.text();
        }
        EXPECT_EQ(printed, c.printed) << shown;
        EXPECT_EQ(settingsText(), expected) << shown;
    }
};

TEST_F(LogFilter, EveryFormOfEveryOption)
{
    // Option names are matched with case, so -H and -LOGLEVEL do nothing, while values such as ON
    // and off are not. Extra arguments are tolerated by some options (-loglevel, -logversion) and
    // make others (-h, -logmodulestatistics) do nothing. Numbers are read up to the first other
    // character: "  -3rd" gives -3 and "x" gives 0. For -logtime a value other than on counts as
    // off, as "yes" shows.
    const FilterCase cases[] = {
        {{}, nullptr, usageText},
        {{"-h"}, nullptr, usageText},
        {{"-h", "x"}, nullptr, ""},
        {{"-H"}, nullptr, ""},
        {{"-logcolor", "on"}, nullptr, ""},
        {{"-loglevel", "5"}, [] { logLevel = 5; }, ""},
        {{"-loglevel", "99", "extra"}, [] { logLevel = 99; }, ""},
        {{"-loglevel", "  -3rd"}, [] { logLevel = -3; }, ""},
        {{"-loglevel", "x"}, [] { logLevel = 0; }, ""},
        {{"-loglevel"}, nullptr, ""},
        {{"-LOGLEVEL", "2"}, nullptr, ""},
        {{"-logmodule", "NET", "ON"},
         [] {
             // Naming a module also turns the filter on and selects switching by module; without
             // both, the table entry would not be consulted.
             moduleSwitchMap()["NET"] = true;
             moduleFilterOn = 1;
             logSwitch = logSwitchByModule;
         },
         ""},
        {{"-logmodule", "NET", "off", "ignored"},
         [] {
             moduleSwitchMap()["NET"] = false;
             moduleFilterOn = 1;
             logSwitch = logSwitchByModule;
         },
         ""},
        {{"-LOGMODULE", "NET", "on"}, nullptr, ""},
        {{"-logmodule", "off"}, [] { logSwitch = logSwitchOff; }, ""},
        {{"-logmodule", "OFF"}, [] { logSwitch = logSwitchOff; }, ""},
        {{"-logmodule", "maybe"}, [] { logSwitch = logSwitchAll; }, ""},
        {{"-logmodule"}, nullptr, ""},
        {{"-logtime", "off"}, [] { setHeaderFlag(optHideTime, 1); }, ""},
        {{"-logtime", "yes"}, [] { setHeaderFlag(optHideTime, 1); }, ""},
        {{"-logtime", "On"}, nullptr, ""},
        {{"-logthread", "off"}, [] { setHeaderFlag(optHideThreadId, 1); }, ""},
        {{"-logversion", "off", "x"}, [] { setHeaderFlag(optHideVersion, 1); }, ""},
        {{"-logfunction", "ON"}, [] { setHeaderFlag(optShowFunction, 1); }, ""},
        {{"-logfunction", "off"}, nullptr, ""},
        {{"-logfunction"}, nullptr, ""},
        {{"-logpath", "app.log"}, [] { logFilePath() = "./app.log"; }, ""},
        {{"-logpath", "D:\\logs\\app.log"},
         [] {
             logFilePath() = "D:\\logs\\app.log";
             logFindPattern() = "D:\\logs\\*";
         },
         ""},
        {{"-logpath", "D:/logs/app.log"},
         [] {
             // In the rows after this one, a path that ends in a separator is refused with a
             // message and cleared, while an empty or null one clears it silently; in both cases
             // the old pattern stays.
             logFilePath() = "D:/logs/app.log";
             logFindPattern() = "D:/logs/*";
         },
         ""},
        {{"-logpath", "D:\\logs\\"}, [] { logFilePath() = ""; }, invalidDirText},
        {{"-logpath", "logs/"}, [] { logFilePath() = ""; }, invalidDirText},
        {{"-logpath", ""}, [] { logFilePath() = ""; }, ""},
        {{"-logpath", nullptr}, [] { logFilePath() = ""; }, ""},
        {{"-logsize", "51200"}, [] { logSizeLimit = 52428800; }, ""},
        {{"-logsize", "1"}, [] { logSizeLimit = 1024; }, ""},
        {{"-logsize", "2097151"}, [] { logSizeLimit = 2147482624; }, ""},
        {{"-logsize", "2097152"}, [] { logSizeLimit = 0; }, ""},
        {{"-logsize", "99999999999"}, [] { logSizeLimit = 0; }, ""},
        {{"-logsize", "0"}, [] { logSizeLimit = 0; }, ""},
        {{"-logsize", "-5"}, [] { logSizeLimit = 0; }, ""},
        {{"-logsize", "abc"}, [] { logSizeLimit = 0; }, ""},
        {{"-logmodulestatistics", "on"}, [] { moduleStatisticsOn = true; }, ""},
        {{"-logmodulestatistics", "on", "x"}, nullptr, ""},
        {{"-logsavesetting", "none"}, [] { logSaveOldMode = true; }, ""},
        {{"-logsavesetting", "NONE"}, [] { logSaveOldMode = true; }, ""},
        {{"-logsavesetting", "daily"}, nullptr, ""},
        {{"-logsavesetting", "none", "x"}, nullptr, ""},
        {{"-logsavesetting", "byday", "on", "0"},
         [] {
             logByDay = true;
             logMaxFiles = 0;
         },
         ""},
        {{"-logsavesetting", "ByDay", "off", "7"}, [] { logMaxFiles = 7; }, ""},
        {{"-logsavesetting", "byday", "on", "-2"},
         [] {
             // A negative maximum is stored as 0, which means no limit on the number of files.
             logByDay = true;
             logMaxFiles = 0;
         },
         ""},
        {{"-logsavesetting", "byday", "on"}, nullptr, ""},
        {{"-logsavesetting", "byday", "on", "3", "x"}, nullptr, ""},
        {{"-logsavesetting", "bysize", "100", "10"},
         [] {
             logSizeLimit = 102400;
             logMaxFiles = 10;
         },
         ""},
        {{"-logsavesetting", "BYSIZE", "2097152", "x"},
         [] {
             // Kbytes times 1024 must fit an int32_t. 2097152 would give 2147483648, one too many,
             // so the limit becomes 0; 2097151 in the -logsize rows is the largest accepted, at
             // 2147482624. The maximum reads "x" as 0.
             logSizeLimit = 0;
             logMaxFiles = 0;
         },
         ""},
        {{"-logsavesetting", "weekly", "on", "3"}, nullptr, ""},
    };
    for (const FilterCase& c : cases)
        run(c);
}

// The rotating modes are left only by "none"; "byday" keeps the size limit and "bysize" the date switch.
TEST_F(LogFilter, SaveSettingsCombine)
{
    startingSettings();
    // The starting state already has the old mode off, so it is turned on here to show that the
    // rotating commands clear it.
    logSaveOldMode = true;
    const char* byDay[] = {"-logsavesetting", "byday", "on", "4"};
    const char* bySize[] = {"-logsavesetting", "bysize", "64", "9"};
    const char* none[] = {"-logsavesetting", "none"};
    const char* size[] = {"-logsize", "8"};
    setLogFilter(4, const_cast<char**>(byDay));
    setLogFilter(4, const_cast<char**>(bySize));
    EXPECT_FALSE(logSaveOldMode);
    EXPECT_TRUE(logByDay);
    EXPECT_EQ(logSizeLimit, 65536);
    EXPECT_EQ(logMaxFiles, 9);
    setLogFilter(2, const_cast<char**>(size));
    EXPECT_FALSE(logSaveOldMode) << "the size alone keeps the mode";
    EXPECT_EQ(logSizeLimit, 8192);
    setLogFilter(2, const_cast<char**>(none));
    EXPECT_TRUE(logSaveOldMode);
    EXPECT_TRUE(logByDay);
    EXPECT_EQ(logSizeLimit, 8192);
    EXPECT_EQ(logMaxFiles, 9);
}

void command(const char* option, const char* value)
{
    const char* argv[] = {option, value};
    setLogFilter(2, const_cast<char**>(argv));
}

// The primary hook silences the default output, while the attached recorder still receives the
// text. Taking it off again restores the default for the next call. An empty result means nothing
// was recorded.
std::string headerOf(HookRecorder& recorder)
{
    setPrintHook(PrintHook::fromFunction(discardText));
    logPrint(logLevelInfo, "MOD", "src\\File.cpp", "theFunction", 12, "1.5", "text\n");
    setPrintHook(PrintHook());
    std::vector<std::string> texts = recorder.texts();
    return texts.empty() ? std::string() : texts.back();
}

TEST_F(LogFilter, TheNextHeaderFollowsTheHeaderOptions)
{
    HookRecorder recorder;
    const std::string tid = std::to_string(GetCurrentThreadId());
    // The time changes, so only the shape of its digits is matched. The parts come in the order
    // time, level, module and version, thread id, file and line, then the function when shown.
    EXPECT_TRUE(std::regex_match(headerOf(recorder), std::regex("\\[\\d\\d:\\d\\d:\\d\\d info MOD:1.5 " + tid +
                                                                " File.cpp:12\\]text\n")))
        << headerOf(recorder);
    command("-logtime", "off");
    command("-logthread", "off");
    EXPECT_EQ(headerOf(recorder), "[ info MOD:1.5 File.cpp:12]text\n");
    command("-logversion", "off");
    command("-logfunction", "on");
    EXPECT_EQ(headerOf(recorder), "[ info MOD File.cpp:12 theFunction]text\n");
    command("-logthread", "on");
    command("-logversion", "on");
    command("-logfunction", "off");
    EXPECT_EQ(headerOf(recorder), "[ info MOD:1.5 " + tid + " File.cpp:12]text\n");
}

TEST_F(LogFilter, ModuleCommandsDecideWhatIsPrinted)
{
    HookRecorder recorder;
    setPrintHook(PrintHook::fromFunction(discardText));
    const char* muteNet[] = {"-logmodule", "NET", "off"};
    setLogFilter(3, const_cast<char**>(muteNet));
    EXPECT_EQ(logModule(logLevelInfo, "NET", "a\n"), 0);
    EXPECT_GT(logModule(logLevelInfo, "DISK", "b\n"), 0);
    command("-logmodule", "off");
    EXPECT_EQ(logModule(logLevelInfo, "DISK", "c\n"), 0);
    // This selects printing for all modules, so NET is heard again although it was muted by name
    // above.
    command("-logmodule", "on");
    EXPECT_GT(logModule(logLevelInfo, "NET", "d\n"), 0);
    // "x" is read as 0, a threshold that even fatal, level 1, does not pass.
    command("-loglevel", "x");
    EXPECT_EQ(logModule(logLevelFatal, "DISK", "e\n"), 0);
    // Only b and d got through; the dropped lines did not reach the recorder.
    EXPECT_EQ(recorder.texts().size(), 2u);
}

} // namespace
