#include <string>

#include <gmock/gmock.h>
#include <windows.h>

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
    EXPECT_DEATH(CSemaphore semaphore(-1),
                 HasSubstr("***** Internal Program Error - assertion (m_internal->m_handle) failed in "
                           "__cdecl Ormix::Direr::CSemaphore::CSemaphore(int): .\\Src\\Direr3\\Semaphore.cpp(82)\n"));
}

TEST(AssertionDeathTest, CustomAbortLogsThenEnds)
{
    EXPECT_EXIT(
        {
            setvbuf(stdout, nullptr, _IONBF, 0);
            custom_abort();
        },
        ::testing::ExitedWithCode(3), "");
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
    EXPECT_EQ(systemCall("cmd /c exit 3"), 0);
    EXPECT_EQ(out.text(), "[ trace Unknown Unknown:0]systemcall command:cmd /c exit 3\n");
}

TEST_F(SystemCall, CommandLengthLimit)
{
    EXPECT_EQ(systemCall(commandOfLength(259).c_str()), 0);

    const std::string tooLong = commandOfLength(260);
    StreamCapture out(1);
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
