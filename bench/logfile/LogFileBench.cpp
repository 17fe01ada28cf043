// Writes the same lines twice into files of a temporary folder: through logPrint, and with plain
// fwrite + fflush of the bytes the logger produced. The console and debugger output is replaced by a
// silent print hook and the console colours are off (they cost a console call per line under any
// output), so what is measured is line assembly and the log-file stage. The same calls with the
// file stage switched off (noLogFile) show the assembly's own share. Prints lines per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/PrintHook.h"
#include "direr/direr3/PrintLog.h"

#include "LogFile.h"

namespace {

using namespace Ormix::Direr;
using Clock = std::chrono::steady_clock;

std::vector<std::string> producedLines;
bool recording = false;

void recordText(const char* text)
{
    if (recording)
        producedLines.emplace_back(text);
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void setLogPath(const std::string& path)
{
    std::string option = "-logpath";
    std::vector<char*> argv = {&option[0], const_cast<char*>(path.c_str())};
    setLogFilter(static_cast<int>(argv.size()), argv.data());
}

double logThroughLogger(int lines)
{
    const Clock::time_point start = Clock::now();
    for (int number = 0; number < lines; ++number)
        logModule(logLevelInfo, "BENCH", "benchmark line %d with some ordinary text after it\n", number);
    return seconds(start);
}

void setOptions(bool noLogFile)
{
    PrintOptions options = {};
    options.noColor = 1;
    options.hideThreadId = 1;
    options.hideVersion = 1;
    options.showDate = 1;
    options.showMilliseconds = 1;
    options.noLogFile = noLogFile ? 1 : 0;
    setPrintOptions(options);
}

double writePlain(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "a+");
    if (file == nullptr)
        return 0;
    const Clock::time_point start = Clock::now();
    for (const std::string& line : producedLines) {
        fwrite(line.data(), 1, line.size(), file);
        fflush(file);
    }
    const double elapsed = seconds(start);
    fclose(file);
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? atoi(argv[1]) : 100000;
    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    const std::string base = std::string(folder) + "direr_logfile_bench_" + std::to_string(GetCurrentProcessId());
    const std::string loggerPath = base + "_logger.log";
    const std::string plainPath = base + "_plain.log";

    setLogPath(loggerPath);
    setPrintHook(PrintHook::fromFunction(recordText));
    setOptions(true);
    const double assemblySeconds = logThroughLogger(lines);
    setOptions(false);
    logModule(logLevelInfo, "BENCH", "warm-up: opens the file\n");
    recording = true;
    const double loggerSeconds = logThroughLogger(lines);
    recording = false;
    closeLogFile();
    const double plainSeconds = writePlain(plainPath);

    size_t bytes = 0;
    for (const std::string& line : producedLines)
        bytes += line.size();
    printf("lines: %d, bytes: %zu\n", lines, bytes);
    printf("logPrint into the log file: %.0f lines/s (%.3f s)\n", lines / loggerSeconds, loggerSeconds);
    printf("fwrite + fflush:            %.0f lines/s (%.3f s)\n", lines / plainSeconds, plainSeconds);
    printf("logPrint without the file:  %.0f lines/s (%.3f s)\n", lines / assemblySeconds, assemblySeconds);
    printf("logger time / plain time:   %.2f\n", loggerSeconds / plainSeconds);
    DeleteFileA(loggerPath.c_str());
    DeleteFileA(plainPath.c_str());
    return 0;
}
