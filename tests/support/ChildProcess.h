#ifndef NORVAK_TESTS_CHILDPROCESS_H
#define NORVAK_TESTS_CHILDPROCESS_H

#include <string>

#include <windows.h>

namespace TestSupport {

// The folder of the running program, with its trailing backslash.
std::string folderOfThisProgram();

// The whole content of a file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

// Exit code given to a program that was still running at its time limit.
const DWORD endedAtTimeLimit = 99;

// Runs commandLine in workingFolder (empty: this program's current folder), with standard output and
// standard error into a new file at outputPath, and waits for it to end. False when it could not be
// started; otherwise exitCode is its exit code, or endedAtTimeLimit when it was ended after limitMs.
bool runWithOutputToFile(std::string commandLine, const std::string& workingFolder, const std::string& outputPath,
                         DWORD limitMs, DWORD& exitCode);

} // namespace TestSupport

#endif
