// Lines logged from a static destructor, after the logger's and the file layer's first-use objects
// would be gone.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <windows.h>

#include "ChildProcess.h"

namespace {

using ::testing::HasSubstr;
using namespace TestSupport;

enum { exitLimitMs = 30000 };

// A fresh folder for one run; removed with its files.
class RunFolder {
public:
    explicit RunFolder(const std::string& name)
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_path = std::string(temp) + "norvak_exit_" + name + "_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_path.c_str(), nullptr);
    }

    ~RunFolder()
    {
        for (const std::string& name : names())
            DeleteFileA((m_path + name).c_str());
        RemoveDirectoryA(m_path.c_str());
    }

    const std::string& path() const { return m_path; }

    // The text of every file whose name begins with prefix.
    std::string textOf(const std::string& prefix) const
    {
        std::string text;
        for (const std::string& name : names()) {
            if (name.compare(0, prefix.size(), prefix) == 0)
                text += readWholeFile(m_path + name);
        }
        return text;
    }

private:
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((m_path + "*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return found;
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                found.push_back(entry.cFileName);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
        return found;
    }

    std::string m_path;
};

// Runs the program with its standard output into output.txt; the exit code, 99 when it had to be
// ended after the time limit, or 98 when it did not start.
DWORD runProgram(const std::string& arguments, const RunFolder& folder)
{
    DWORD exitCode = 0;
    const std::string commandLine = "\"" + folderOfThisProgram() + "exit_logging_program.exe\" " + arguments;
    if (!runWithOutputToFile(commandLine, "", folder.path() + "output.txt", exitLimitMs, exitCode))
        return 98;
    return exitCode;
}

TEST(ProcessExit, LineFromAStaticDestructorIsPrintedAndTheProcessEnds)
{
    const struct {
        const char* name;
        const char* mode;
    } cases[] = {
        {"single", ""},
        {"rotating", " bysize"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunFolder folder(c.name);
        const std::string logPath = folder.path() + "exit.log";
        EXPECT_EQ(runProgram("\"" + logPath + "\"" + c.mode, folder), 0u)
            << "99: still running after " << exitLimitMs << " ms";
        EXPECT_THAT(readWholeFile(logPath), HasSubstr("line from a static destructor\r\n"));
        EXPECT_THAT(folder.textOf("exit.log"), HasSubstr("line from main\r\n")) << "in the log or a rotated one";
        EXPECT_THAT(readWholeFile(folder.path() + "output.txt"), HasSubstr("line from a static destructor"));
    }
}

} // namespace
