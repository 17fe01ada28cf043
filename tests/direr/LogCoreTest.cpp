/*
 * Drives the logger's core and compares the exact text it prints, header included, with the
 * expected line. The fixture hides the time and thread id, the header parts that change from run
 * to run, so headers can be written out literally. Cases set the level, switch, filter and options
 * directly as shared settings, then log and read the capture. Several also check the returned
 * length, which is zero for a dropped call.
 */
#include <algorithm>
#include <string>
#include <thread>

#include "OutputCapture.h"

#include "LoggerFixture.h"

namespace {

using namespace Ormix::Direr;
using TestSupport::StreamCapture;

// Time and thread id hidden, so every header is fixed text.
class LogCore : public LoggerFixture {
protected:
    void SetUp() override
    {
        LoggerFixture::SetUp();
        setOption(optHideTime, 1);
        setOption(optHideThreadId, 1);
    }

    // A name not yet in the map is inserted by operator[], which changes the map's structure, so
    // the write is made under the map's mutex.
    static void mapModule(const std::string& name, bool on)
    {
        CScopedLock lock(moduleSwitchMutex());
        moduleSwitchMap()[name] = on;
    }
};

TEST_F(LogCore, LevelFilterWithTheDefaultLevel)
{
    // Indexed by level: 0 prints without a level name, while 5 and 6 lie above the default
    // threshold and print nothing. The length covers header and text, 26 + 3 = 29 for level 1.
    const char* const expected[] = {"[ Unknown Unknown:0]L0\n",       "[ fatal Unknown Unknown:0]L1\n",
                                    "[ error Unknown Unknown:0]L2\n", "[ warn Unknown Unknown:0]L3\n",
                                    "[ info Unknown Unknown:0]L4\n",  "",
                                    ""};
    for (int level = 0; level <= 6; ++level) {
        StreamCapture out(1);
        int length = logPrint(level, "Unknown", "Unknown", "", 0, "", "L%d\n", level);
        EXPECT_EQ(out.text(), expected[level]) << "level " << level;
        EXPECT_EQ(length, static_cast<int>(strlen(expected[level]))) << "level " << level;
    }
}

TEST_F(LogCore, DebugIsPrintedAsTrace)
{
    // With the threshold at trace, a debug call still passes and carries the trace name.
    logLevel = logLevelTrace;
    StreamCapture out(1);
    logPrint(logLevelDebug, "M", "F", "", 3, "", "d\n");
    EXPECT_EQ(out.text(), "[ trace M F:3]d\n");
}

struct SwitchCase {
    int logSwitch;
    unsigned char filterOn;
    const char* module;
    bool printed;
};

TEST_F(LogCore, SwitchAndModuleTable)
{
    mapModule("MUTED", false);
    mapModule("LOUD", true);
    // Switch 0 drops everything. Switch 1 consults the table only while the filter is on, and
    // drops only a name stored there as false: a null, unlisted or differently cased name prints.
    // With 2 or 7 the table is ignored.
    const SwitchCase cases[] = {
        {0, 0, "LOUD", false},   {0, 1, "LOUD", false},   {1, 1, "MUTED", false}, {1, 1, "muted", true},
        {1, 1, nullptr, true},   {1, 1, "LOUD", true},    {1, 1, "OTHER", true},  {1, 0, "MUTED", true},
        {2, 1, "MUTED", true},   {7, 1, "MUTED", true},
    };
    StreamCapture out(1);
    for (const SwitchCase& c : cases) {
        logSwitch = c.logSwitch;
        moduleFilterOn = c.filterOn;
        int length = logPrint(logLevelFatal, c.module, "F", "", 1, "", "x\n");
        EXPECT_EQ(length > 0, c.printed) << "switch " << c.logSwitch << " filter " << int(c.filterOn) << " module "
                                         << (c.module ? c.module : "(null)");
    }
}

TEST_F(LogCore, OpenLineIsContinuedWithoutHeaderByAnyThread)
{
    StreamCapture out(1);
    logInfo("start ");
    // join() fixes the order, so "middle " lands in the open line; its own level never shows, as
    // the header belongs to the first piece.
    std::thread other([] { logError("middle "); });
    other.join();
    logWarn("end\n");
    logInfo("next\n");
    EXPECT_EQ(out.text(), "[ info Unknown Unknown:0]start middle end\n[ info Unknown Unknown:0]next\n");
}

// A line of up to 8191 bytes is whole, and one without '\n' is continued by the next call; a longer
// message is cut there, and the cut ends the line.
TEST_F(LogCore, LongMessageIsCutAtTheBufferLimit)
{
    const std::string header = "[ info Unknown Unknown:0]";
    const struct {
        size_t lineLength;
        const char* next;
    } cases[] = {
        {8190, "after\n"},
        {8191, "after\n"},
        {8192, "[ info Unknown Unknown:0]after\n"},
        {9000, "[ info Unknown Unknown:0]after\n"},
    };
    // The header is 25 bytes, so 8192 asks for 8167 x's, of which 8166 are kept. The second call
    // ends a line still open, so each round begins with a header.
    for (const auto& c : cases) {
        const std::string text(c.lineLength - header.size(), 'x');
        int length;
        std::string printed;
        {
            StreamCapture out(1);
            length = logInfo("%s", text.c_str());
            logInfo("after\n");
            printed = out.text();
        }
        const size_t kept = std::min<size_t>(c.lineLength, 8191);
        EXPECT_EQ(length, static_cast<int>(kept)) << c.lineLength;
        EXPECT_EQ(printed.substr(kept), c.next) << c.lineLength;
        EXPECT_EQ(printed.substr(0, kept), header + text.substr(0, kept - header.size())) << c.lineLength;
    }
}

TEST_F(LogCore, FileNameIsTheTextAfterTheLastBackslash)
{
    const std::pair<const char*, const char*> cases[] = {
        {".\\Src\\Direr3\\Thread.cpp", "Thread.cpp"},
        {"src/dir/file.cpp", "src/dir/file.cpp"},
        {"folder\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        StreamCapture out(1);
        logPrint(logLevelInfo, "M", c.first, "", 5, "", "m\n");
        EXPECT_EQ(out.text(), std::string("[ info M ") + c.second + ":5]m\n") << c.first;
    }
}

TEST_F(LogCore, VersionIsPrintedUnlessHidden)
{
    StreamCapture out(1);
    logPrint(logLevelInfo, "M", "F", "", 1, "2.0", "a\n");
    setOption(optHideVersion, 1);
    logPrint(logLevelInfo, "M", "F", "", 1, "2.0", "b\n");
    EXPECT_EQ(out.text(), "[ info M:2.0 F:1]a\n[ info M F:1]b\n");
}

TEST_F(LogCore, LogModuleRefusesLevelsOutsideOneToSix)
{
    // Level 0 passes logPrint() in the level test above, so the refusal checked here is
    // logModule()'s own.
    logLevel = logLevelTrace;
    StreamCapture out(1);
    EXPECT_EQ(logModule(0, "M", "zero\n"), 0);
    EXPECT_EQ(logModule(7, "M", "seven\n"), 0);
    EXPECT_GT(logModule(6, "M", "six\n"), 0);
    EXPECT_EQ(out.text(), "[ trace M Unknown:0]six\n");
}

TEST_F(LogCore, SettingsAccessors)
{
    setLogLevel(-2);
    EXPECT_EQ(getLogLevel(), -2);
    EXPECT_EQ(logInfo("dropped\n"), 0);
    EXPECT_EQ(getStoredPrintOptions(), &storedPrintOptions);
}

} // namespace
