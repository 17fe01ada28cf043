// A line logged from a static destructor, after the logger's own first-use objects would be gone.
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <windows.h>

namespace {

using ::testing::HasSubstr;

enum { exitLimitMs = 30000 };

std::string folderOfThisProgram()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(ProcessExit, LineFromAStaticDestructorIsPrintedAndTheProcessEnds)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    const std::string stem = std::string(temp) + "norvak_exit_" + std::to_string(GetCurrentProcessId());
    const std::string logPath = stem + ".log";
    const std::string outputPath = stem + ".out";
    DeleteFileA(logPath.c_str());

    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process;
    std::string commandLine = "\"" + folderOfThisProgram() + "exit_logging_program.exe\" \"" + logPath + "\"";
    const BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(output);
    ASSERT_TRUE(started) << GetLastError();

    const DWORD waited = WaitForSingleObject(process.hProcess, exitLimitMs);
    if (waited == WAIT_TIMEOUT)
        TerminateProcess(process.hProcess, 99);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the process did not end within " << exitLimitMs << " ms";
    EXPECT_EQ(exitCode, 0u);

    const std::string logged = readFile(logPath);
    EXPECT_THAT(logged, HasSubstr("line from main\r\n"));
    EXPECT_THAT(logged, HasSubstr("line from a static destructor\r\n"));
    EXPECT_THAT(readFile(outputPath), HasSubstr("line from a static destructor"));
    DeleteFileA(logPath.c_str());
    DeleteFileA(outputPath.c_str());
}

} // namespace
