/*
 * Covers the bit index, process id, assertion and command running helpers. Functions that end the
 * process run as death tests, in a child process whose standard error and exit are examined. The
 * systemCall tests share a fixture that hides the time and thread id, so that whole log lines can
 * be compared as fixed text. There the return value and the logged lines are checked together,
 * since both are part of what a caller sees.
 */
#include <cstring>
#include <io.h>
#include <string>

#include <gmock/gmock.h>
#include <windows.h>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/Semaphore.h"
#include "direr/direr3/System.h"

#include "OutputCapture.h"

#include "LoggerFixture.h"

namespace {

using namespace Ormix::Direr;
using TestSupport::StreamCapture;
using ::testing::HasSubstr;

struct BitCase {
    uint32_t value;
    int index;
};

TEST(HighestBitIndex, FloorOfBaseTwoLogarithm)
{
    // An input of 0 has no set bit and gives 0, the same as an input of 1. For 0x10000 the highest
    // set bit is bit 16, and lower bits do not matter: 3 gives 1.
    const BitCase cases[] = {{0, 0}, {1, 0}, {3, 1}, {0x80000000u, 31}, {0xFFFFFFFFu, 31}, {0x10000u, 16}, {0xFFu, 7}};
    for (const BitCase& c : cases)
        EXPECT_EQ(highestBitIndex(c.value), c.index) << c.value;
}

TEST(ProcessId, IsTheSystemsId)
{
    EXPECT_EQ(getProcessId(), static_cast<uint64_t>(GetCurrentProcessId()));
}

TEST(AssertionDeathTest, ReportOnStandardErrorThenTheProcessEnds)
{
    EXPECT_DEATH(assertFailed("x > 0", "int __cdecl f(int)", ".\\Src\\Direr3\\File.cpp", 42),
                 HasSubstr("***** Internal Program Error - assertion (x > 0) failed in int __cdecl f(int): "
                           ".\\Src\\Direr3\\File.cpp(42)\n"));
    EXPECT_DEATH(assertFailedWithMessage("E", "M", "F", "P", 7),
                 HasSubstr("***** Internal Program Error - assertion (E) failed in F: P(7): M\n"));
}

TEST(AssertionDeathTest, SemaphoreThatCannotBeCreated)
{
    // A negative initial count makes the system refuse the semaphore, so the handle stays null and
    // the constructor's assertion fires.
    EXPECT_DEATH(CSemaphore semaphore(-1),
                 HasSubstr("***** Internal Program Error - assertion (m_internal->m_handle) failed in "
                           "__cdecl Ormix::Direr::CSemaphore::CSemaphore(int): .\\Src\\Direr3\\Semaphore.cpp(82)\n"));
}

// Standard output is sent to standard error, where the death test reads the default output's line.
TEST(AssertionDeathTest, CustomAbortLogsThenEnds)
{
    // Buffering is switched off so that the line is out before the process ends, however abruptly
    // that happens.
    EXPECT_EXIT(
        {
            _dup2(_fileno(stderr), _fileno(stdout));
            setvbuf(stdout, nullptr, _IONBF, 0);
            PrintOptions options;
            memset(&options, 0, sizeof(options));
            options.hideTime = 1;
            options.hideThreadId = 1;
            options.noColor = 1;
            options.noLogFile = 1;
            setPrintOptions(options);
            custom_abort();
        },
        ::testing::ExitedWithCode(3), HasSubstr("[ info Unknown Unknown:0]custom_abort"));
}

class SystemCall : public LoggerFixture {
protected:
    void SetUp() override
    {
        LoggerFixture::SetUp();
        setOption(optHideTime, 1);
        setOption(optHideThreadId, 1);
        logLevel = logLevelTrace;
    }

    static std::string commandOfLength(size_t length)
    {
        // The prefix has 11 characters, so length must be at least 11 or the subtraction wraps
        // around. For 259 it appends 248 times 'x', which rem makes cmd ignore.
        std::string command = "cmd /c rem ";
        command.append(length - command.size(), 'x');
        return command;
    }
};

TEST_F(SystemCall, NullOnlyAsksWhetherCommandsCanRun)
{
    StreamCapture out(1);
    EXPECT_EQ(systemCall(nullptr), 1);
    EXPECT_EQ(out.text(), "");
}

TEST_F(SystemCall, ProgramThatFailsStillGivesZero)
{
    StreamCapture out(1);
    // The program's exit code 3 is not passed on: 0 tells that it was started and waited for.
    EXPECT_EQ(systemCall("cmd /c exit 3"), 0);
    EXPECT_EQ(out.text(), "[ trace Unknown Unknown:0]systemcall command:cmd /c exit 3\n");
}

TEST_F(SystemCall, WaitsForTheProgramToEnd)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    // The process id keeps simultaneous runs apart, and deleting the file first stops a leftover
    // from passing for a fresh mark.
    const std::string mark = std::string(temp) + "norvak_system_call_" + std::to_string(GetCurrentProcessId());
    DeleteFileA(mark.c_str());
    int result;
    {
        StreamCapture quiet(1);
        result = systemCall(("cmd /c echo ended>" + mark).c_str());
    }
    EXPECT_EQ(result, 0);
    // A program that has not yet ended leaves no mark: starting one takes far longer than a return.
    EXPECT_NE(GetFileAttributesA(mark.c_str()), INVALID_FILE_ATTRIBUTES) << "returned before the program ended";
    DeleteFileA(mark.c_str());
}

TEST_F(SystemCall, CommandLengthLimit)
{
    // With its terminating null a command of 259 characters fills 260 bytes, and this is the
    // longest one accepted.
    EXPECT_EQ(systemCall(commandOfLength(259).c_str()), 0);

    const std::string tooLong = commandOfLength(260);
    StreamCapture out(1);
    // The trace line is written before the length is checked, so a refused command still appears
    // in both lines.
    EXPECT_EQ(systemCall(tooLong.c_str()), -1);
    EXPECT_EQ(out.text(), "[ trace Unknown Unknown:0]systemcall command:" + tooLong +
                              "\n[ error Unknown Unknown:0]systemCall's input parameter is too long, command:" +
                              tooLong + "\n");
}

TEST_F(SystemCall, MissingProgramGivesTheWarningLine)
{
    StreamCapture out(1);
    EXPECT_EQ(systemCall("no_such_program_here"), -1);
    EXPECT_EQ(out.text(), "[ trace Unknown Unknown:0]systemcall command:no_such_program_here\n"
                          "[ warn Unknown Unknown:0]systemCall CreateProcessA cmd:no_such_program_here failed\n");
}

} // namespace
