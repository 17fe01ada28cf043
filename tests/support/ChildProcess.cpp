/*
 * Helpers for tests that start another program and inspect what it wrote. The child's output goes
 * straight into a file through an inherited handle, so no pipe has to be drained while waiting.
 */
#include "ChildProcess.h"

#include <fstream>
#include <sstream>

namespace TestSupport {

std::string folderOfThisProgram()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path);
    // Without a backslash, find_last_of gives npos, and npos + 1 is 0, so the folder is empty.
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool runWithOutputToFile(std::string commandLine, const std::string& workingFolder, const std::string& outputPath,
                         DWORD limitMs, DWORD& exitCode)
{
    // TRUE makes the file handle inheritable; the child could not write through it otherwise.
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process;
    // CreateProcessA may be given only a writable command line, hence the string taken by value.
    const BOOL started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process);
    CloseHandle(output);
    if (!started)
        return false;
    if (WaitForSingleObject(process.hProcess, limitMs) == WAIT_TIMEOUT)
        TerminateProcess(process.hProcess, endedAtTimeLimit);
    // TerminateProcess returns before the process has ended; reading the exit code without this
    // wait could give STILL_ACTIVE.
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

} // namespace TestSupport
