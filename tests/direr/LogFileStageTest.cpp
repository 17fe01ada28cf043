/*
 * Exercises the log-file stage through the logging calls themselves, with the files read back
 * afterwards. One case toggles the option that skips the stage; the other lets eight threads log
 * while files rotate by size, then accounts for each line found. closeLogFile() ends a case's use
 * of the file, so the next one opens its own path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "direr/direr3/PrintHook.h"
#include "direr/direr3/PrintLog.h"

#include "LogFileFixture.h"
#include "LogFileSettings.h"

namespace {

using namespace Ormix::Direr;

void discardText(const char*) {}

// The core's own log-file stage, with the console and debugger output replaced by a silent hook.
class LogFileStage : public LogFileFixture {
protected:
    void SetUp() override
    {
        LogFileFixture::SetUp();
        closeLogFile();  // a file left open by an earlier case would take the lines
        // The base fixture turned the stage off, so this must come after its SetUp().
        setOption(optNoLogFile, 0);
        setPrintHook(PrintHook::fromFunction(discardText));
    }

    void TearDown() override
    {
        closeLogFile();
        LogFileFixture::TearDown();
    }
};

TEST_F(LogFileStage, LinesOfTheCoreReachTheFileUnlessNoLogFileIsSet)
{
    logInfo("written %d\n", 1);
    setOption(optNoLogFile, 1);
    logInfo("skipped %d\n", 2);
    setOption(optNoLogFile, 0);
    logInfo("written %d\n", 3);
    const std::string text = textOf(logPath());
    EXPECT_NE(text.find("written 1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("skipped"), std::string::npos) << text;
    EXPECT_NE(text.find("written 3\n"), std::string::npos) << text;
}

// Keeps the newline on each piece, so a cut tail is recognisable: "a\nb" gives "a\n" and "b", and
// empty text gives nothing.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end + 1 - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

TEST_F(LogFileStage, ThreadsRotatingBySizeLoseNoLineAndSplitNone)
{
    const int threads = 8;
    const int linesPerThread = 20000;
    const int32_t limit = 64 * 1024;
    // A maximum of 0 keeps the rotated files, without which the lines could not be counted. The
    // marks alone take 160000 x 12 bytes, about 29 times the limit, so rotation happens often.
    rotating(limit, false, 0);
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back([thread] {
            for (int number = 0; number < linesPerThread; ++number)
                logModule(logLevelInfo, "LOAD", "<T%d L%05d>\n", thread, number);
        });
    for (std::thread& worker : workers)
        worker.join();
    closeLogFile();

    std::set<std::string> seen;
    size_t duplicates = 0, broken = 0, oversized = 0;
    for (const std::string& name : names()) {
        const std::vector<std::string> lines = splitLines(textOf(dir.file(name)));
        size_t beforeLast = 0;
        for (size_t index = 0; index < lines.size(); ++index) {
            const std::string& line = lines[index];
            const std::string::size_type open = line.find("<T");
            // A sound line has one mark and ends with ">\n". The tests before compare() guarantee
            // at least three characters, so size() - 2 cannot wrap.
            if (open == std::string::npos || line.back() != '\n' || line.find("<T", open + 1) != std::string::npos ||
                line.compare(line.size() - 2, 2, ">\n") != 0) {
                ++broken;
                continue;
            }
            // The key leaves out the header, so a line written twice is caught even if its time
            // differs.
            if (!seen.insert(line.substr(open)).second)
                ++duplicates;
            if (index + 1 < lines.size())
                beforeLast += line.size();
        }
        // A file takes lines until the count reaches the limit, so all but its last line stay below it.
        if (beforeLast >= static_cast<size_t>(limit))
            ++oversized;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(threads * linesPerThread));
    EXPECT_EQ(duplicates, 0u);
    EXPECT_EQ(broken, 0u);
    EXPECT_EQ(oversized, 0u);
    EXPECT_GT(names().size(), 2u);
}

} // namespace
