/*
 * Feeds short lines with chosen dates to the log file writer, then checks which files exist, what
 * they hold and what is printed when a file operation fails. Single-file mode empties the live
 * file, while the rotating modes rename it to a dated, numbered name and may prune the oldest. The
 * date comes in with each line, so a day change needs no waiting. A writer keeps its open file and
 * byte count between lines, so the order of writes decides the result, and the two cases that
 * repeat writes under several setups make a new writer each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "LogFileFixture.h"
#include "LogFileSettings.h"
#include "OutputCapture.h"

namespace {

using namespace Ormix::Direr;
using Strings = std::vector<std::string>;

// A line of exactly 30 bytes.
std::string line30(int number)
{
    // Nine characters before the dots, 20 dots and the newline make 30, as long as the number has
    // at most three digits.
    char text[64];
    snprintf(text, sizeof(text), "line %03d ....................\n", number);
    return text;
}

// Stops before the errno value, so callers look for it with find() instead of comparing the whole
// text.
std::string failure(const char* what, int line)
{
    return std::string("[.\\Src\\Direr3\\PrintLog.cpp:") + std::to_string(line) + "]" + what + " faild,errno:";
}

// Sets a file's modification time to the given second of 2020-01-01 UTC.
void setModified(const std::string& path, int second)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME when = {2020, 1, 3, 1, 0, 0, static_cast<WORD>(second), 0};
    FILETIME stamp;
    SystemTimeToFileTime(&when, &stamp);
    SetFileTime(file, nullptr, nullptr, &stamp);
    CloseHandle(file);
}

TEST_F(LogFileFixture, SingleFileEmptiesWhenTheCountReachesTheLimit)
{
    singleFile(100);
    const CTime today = day(2020, 4, 29);
    std::string expected;
    // The limit is tested before a line is added: the fourth finds 90 counted, below 100, and
    // takes the count to 120.
    for (int number = 1; number <= 4; ++number) {
        EXPECT_EQ(write(line30(number), today), 0);
        expected += line30(number);
    }
    EXPECT_EQ(textOf(logPath()), expected);  // 120 bytes counted: the next line empties first
    EXPECT_EQ(write(line30(5), today), 0);
    EXPECT_EQ(textOf(logPath()), line30(5));
    EXPECT_EQ(names(), Strings{"app.log"});
}

TEST_F(LogFileFixture, SingleFileWithoutLimitNeverEmpties)
{
    std::string expected;
    for (int number = 1; number <= 50; ++number) {
        // The date alternates between the 30th and the 29th, which this mode must ignore.
        write(line30(number), day(2020, 4, 29 + number % 2));
        expected += line30(number);
    }
    EXPECT_EQ(textOf(logPath()), expected);
}

TEST_F(LogFileFixture, SingleFileAdoptsAnExistingFileAndCountsItsSize)
{
    singleFile(150);
    FileTest::writeFile(logPath(), std::string(100, 'x'));
    // The 100 bytes found in the file count too: 100, then 130, which is still below 150, then
    // 160.
    write(line30(1), day(2020, 4, 29));
    write(line30(2), day(2020, 4, 29));
    EXPECT_EQ(textOf(logPath()), std::string(100, 'x') + line30(1) + line30(2));
    write(line30(3), day(2020, 4, 29));  // 160 bytes counted
    EXPECT_EQ(textOf(logPath()), line30(3));
}

TEST_F(LogFileFixture, SingleFileEmptiesAnExistingFileAboveTheLimitAtTheFirstLine)
{
    singleFile(50);
    FileTest::writeFile(logPath(), std::string(80, 'x'));
    write(line30(1), day(2020, 4, 29));
    EXPECT_EQ(textOf(logPath()), line30(1));
}

TEST_F(LogFileFixture, RotatingModesMoveAnExistingFileAsideAtTheFirstLine)
{
    rotating(0, true, 0);
    FileTest::writeFile(logPath(), "from yesterday\n");
    FileTest::writeFile(logPath() + "_2020-04-29_0", "older\n");
    // The file moved aside gets the date of this line, and number 1 because 0 is taken.
    write(line30(1), day(2020, 4, 29));
    EXPECT_EQ(names(), (Strings{"app.log", "app.log_2020-04-29_0", "app.log_2020-04-29_1"}));
    EXPECT_EQ(textOf(logPath() + "_2020-04-29_1"), "from yesterday\n");
    EXPECT_EQ(textOf(logPath()), line30(1));
}

TEST_F(LogFileFixture, ByDayTheOldFileTakesTheDateItWasStarted)
{
    rotating(0, true, 0);
    write("a\n", day(2020, 4, 29));
    write("b\n", day(2020, 4, 29));
    // The first line of a new date rotates, and the old file is named after 04-29, its first
    // line's date, not after this one's.
    write("c\n", day(2020, 5, 1));
    write("d\n", day(2020, 5, 1));
    // Same day and month as the live file, so only comparing the year brings this rotation about.
    write("e\n", day(2021, 5, 1));
    EXPECT_EQ(names(), (Strings{"app.log", "app.log_2020-04-29_0", "app.log_2020-05-01_0"}));
    EXPECT_EQ(textOf(logPath() + "_2020-04-29_0"), "a\nb\n");
    EXPECT_EQ(textOf(logPath() + "_2020-05-01_0"), "c\nd\n");
    EXPECT_EQ(textOf(logPath()), "e\n");
}

TEST_F(LogFileFixture, ByDayOffIgnoresTheDate)
{
    rotating(0, false, 0);
    write("a\n", day(2020, 4, 29));
    write("b\n", day(2020, 4, 30));
    EXPECT_EQ(names(), Strings{"app.log"});
}

TEST_F(LogFileFixture, BySizeRotatesAtTheLineThatFindsTheLimitReached)
{
    rotating(100, false, 0);
    const CTime today = day(2020, 4, 29);
    for (int number = 1; number <= 5; ++number)
        write(line30(number), today);  // the fifth finds 120 counted
    EXPECT_EQ(textOf(logPath() + "_2020-04-29_0"), line30(1) + line30(2) + line30(3) + line30(4));
    EXPECT_EQ(textOf(logPath()), line30(5));
    for (int number = 6; number <= 9; ++number)
        write(line30(number), today);
    EXPECT_EQ(names(), (Strings{"app.log", "app.log_2020-04-29_0", "app.log_2020-04-29_1"}));
    EXPECT_EQ(textOf(logPath()), line30(9));
}

TEST_F(LogFileFixture, TheLineThatOpensTheFileNeverRotates)
{
    rotating(100, true, 0);
    for (int number = 1; number <= 4; ++number)
        write(line30(number), day(2020, 4, 29));
    writer.close();  // the count stays at 120
    write(line30(5), day(2020, 4, 30));
    EXPECT_EQ(names(), Strings{"app.log"});
    write(line30(6), day(2020, 4, 30));
    EXPECT_EQ(names(), (Strings{"app.log", "app.log_2020-04-30_0"}));
    EXPECT_EQ(textOf(logPath()), line30(6));
}

TEST_F(LogFileFixture, NumberingContinuesAboveTheHighestOfTheDate)
{
    // For 04-29 the highest number is 5, and the gap below it is not filled; the name ending in x
    // and the other log's 7 do not count. For 04-28, 9 is followed by 10.
    for (const char* name : {"app.log_2020-04-29_0", "app.log_2020-04-29_1", "app.log_2020-04-29_5",
                             "app.log_2020-04-28_9", "app.log_2020-04-29_x", "other.log_2020-04-29_7"})
        FileTest::writeFile(dir.file(name), "");
    struct Case {
        CTime date;
        const char* suffix;
    };
    const Case cases[] = {
        {day(2020, 4, 29), "_2020-04-29_6"},
        {day(2020, 4, 28), "_2020-04-28_10"},
        {day(2020, 4, 30), "_2020-04-30_0"},
    };
    for (const Case& c : cases) {
        std::string name = "stale";
        nextRotatedLogName(c.date, name);
        EXPECT_EQ(name, logPath() + c.suffix);
    }
}

TEST_F(LogFileFixture, PercentSignsInThePathAreOrdinaryCharacters)
{
    // If the path were ever used as a format string, these sequences would be expanded and the
    // name would no longer match.
    const std::string folder = dir.file("100%d %s%n");
    CreateDirectoryA(folder.c_str(), nullptr);
    usePath(folder, "app%s.log");
    FileTest::writeFile(logPath() + "_2020-04-29_3", "");
    std::string name;
    nextRotatedLogName(day(2020, 4, 29), name);
    EXPECT_EQ(name, logPath() + "_2020-04-29_4");
}

TEST_F(LogFileFixture, PruningRemovesTheOldestOnePerCall)
{
    logMaxFiles = 3;
    const Strings files = {"app.log_2020-04-29_0", "app.log_2020-04-29_1", "app.log_2020-04-29_2",
                           "app.log_2020-04-29_3", "app.log_2020-04-29_4", "app.log_2020-04-29_5",
                           "unrelated.txt"};
    // Ages: _3 oldest, then _0, then _5; the unrelated file is older still but not a log file.
    const int seconds[] = {2, 10, 11, 1, 12, 3, 0};
    for (size_t index = 0; index < files.size(); ++index) {
        FileTest::writeFile(dir.file(files[index]), "");
        // Set after the file is written, since writing stamps it with the current time.
        setModified(dir.file(files[index]), seconds[index]);
    }
    // Age decides, not the number, so _3 goes before _0. Six matching files exceed the maximum of
    // 3, so three calls delete one each.
    pruneLogFiles();
    EXPECT_FALSE(FileTest::exists(dir.file("app.log_2020-04-29_3")));
    EXPECT_EQ(names().size(), 6u);
    pruneLogFiles();
    EXPECT_FALSE(FileTest::exists(dir.file("app.log_2020-04-29_0")));
    pruneLogFiles();
    EXPECT_FALSE(FileTest::exists(dir.file("app.log_2020-04-29_5")));
    pruneLogFiles();  // three left: nothing more goes
    EXPECT_EQ(names(), (Strings{"app.log_2020-04-29_1", "app.log_2020-04-29_2", "app.log_2020-04-29_4",
                                "unrelated.txt"}));
}

TEST_F(LogFileFixture, RotationKeepsTheMaximumBesideTheLiveFile)
{
    for (int32_t maxFiles : {0, 2}) {
        SCOPED_TRACE(maxFiles);
        FileTest::TempDirectory folder;
        usePath(folder.path());
        // A limit of 30 is met by one line, so six lines leave five rotated files and the live
        // one. A maximum of 0 keeps all six; 2 keeps two rotated files, and the live one is not
        // counted.
        rotating(30, false, maxFiles);
        LogFileWriter fresh;
        for (int number = 1; number <= 6; ++number)
            fresh.write(line30(number).c_str(), static_cast<int>(line30(number).size()), day(2020, 4, 29));  // every line after the first rotates
        fresh.close();
        EXPECT_EQ(FileTest::listFolder(folder.path()).size(), maxFiles == 0 ? 6u : 3u);
        EXPECT_EQ(textOf(logPath()), line30(6));
    }
}

TEST_F(LogFileFixture, MissingFolderReportsEveryLineAndWritesNothing)
{
    usePath(dir.file("missing"));
    TestSupport::StreamCapture out(1);
    EXPECT_EQ(write("a\n", day(2020, 4, 29)), -1);
    EXPECT_EQ(write("b\n", day(2020, 4, 29)), -1);
    const std::string text = out.text();
    const std::string expected = failure("fopen", 416);
    EXPECT_EQ(text.find(expected), 0u) << text;
    // The first report sits at position 0, so a search from 1 finds only the second line's.
    EXPECT_NE(text.find(expected, 1), std::string::npos) << text;
    EXPECT_FALSE(FileTest::exists(dir.file("missing")));
}

TEST_F(LogFileFixture, NoPathWritesNothingSilently)
{
    // An empty path turns the file off: the result is still -1, but unlike a missing folder it
    // prints nothing.
    logFilePath().clear();
    TestSupport::StreamCapture out(1);
    EXPECT_EQ(write("a\n", day(2020, 4, 29)), -1);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(names(), Strings{});
}

TEST_F(LogFileFixture, FailedRotationAppendsAndRetriesOnTheNextLine)
{
    rotating(30, false, 0);
    write(line30(1), day(2020, 4, 29));
    // Another program holds the live file open without delete sharing: it cannot be renamed.
    HANDLE held = CreateFileA(logPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        TestSupport::StreamCapture out(1);
        // Rotation is due at 30 counted bytes, but the rename fails; the line is appended and the
        // result is still 0. The count stays above the limit, so the next line tries again.
        EXPECT_EQ(write(line30(2), day(2020, 4, 29)), 0);
        EXPECT_EQ(out.text().find(failure("rename", 490)), 0u) << out.text();
    }
    EXPECT_EQ(textOf(logPath()), line30(1) + line30(2));
    CloseHandle(held);
    write(line30(3), day(2020, 4, 29));
    EXPECT_EQ(textOf(logPath() + "_2020-04-29_0"), line30(1) + line30(2));
    EXPECT_EQ(textOf(logPath()), line30(3));
}

struct ReopenCase {
    const char* name;
    bool rotates;
    Strings messages;    // what the line that cannot reopen prints, in order
    Strings afterRetry;  // what the lines after it leave in the new folder, the live file first
};

// A new log path does not close the file: the emptying or rotation that reopens it under a path in a
// missing folder fails, and once the folder exists the next line opens it again.
TEST_F(LogFileFixture, ReopenThatFailsReportsAndTheNextLineOpensAgain)
{
    const ReopenCase cases[] = {
        {"single file: emptying", false, {failure("fopen", 450)}, {line30(3)}},
        {"rotation: the live file is gone, and so is its folder",
         true,
         {"[.\\Src\\Direr3\\PrintLog.cpp:273]no such logpath\n", failure("rename", 490), failure("fopen", 497)},
         {line30(4), line30(3)}},
    };
    for (const ReopenCase& c : cases) {
        SCOPED_TRACE(c.name);
        FileTest::TempDirectory folder;
        usePath(folder.path());
        if (c.rotates)
            rotating(30, false, 0);
        else
            singleFile(30);
        LogFileWriter fresh;
        EXPECT_EQ(fresh.write(line30(1).c_str(), 30, day(2020, 4, 29)), 0);
        const std::string later = folder.file("later");
        usePath(later);
        int result;
        std::string text;
        {
            TestSupport::StreamCapture out(1);
            result = fresh.write(line30(2).c_str(), 30, day(2020, 4, 29));
            text = out.text();
        }
        EXPECT_EQ(result, -1);
        std::string::size_type at = 0;
        for (const std::string& message : c.messages) {
            // Searching on from the last hit checks the order as well.
            at = text.find(message, at);
            EXPECT_NE(at, std::string::npos) << message << " in " << text;
        }
        CreateDirectoryA(later.c_str(), nullptr);
        // The failed line kept the count, so the single-file mode empties the file it then finds there.
        if (!c.rotates)
            FileTest::writeFile(logPath(), "stale\n");
        for (size_t number = 3; number < 3 + c.afterRetry.size(); ++number)
            EXPECT_EQ(fresh.write(line30(number).c_str(), 30, day(2020, 4, 29)), 0);
        fresh.close();
        EXPECT_EQ(textOf(folder.file("app.log")), line30(1));
        EXPECT_EQ(textOf(logPath()), c.afterRetry[0]);
        if (c.rotates) {
            EXPECT_EQ(textOf(logPath() + "_2020-04-29_0"), c.afterRetry[1]);
        }
    }
}

TEST_F(LogFileFixture, ExistingFileThatCannotMoveAsideIsAppendedTo)
{
    rotating(0, true, 0);
    FileTest::writeFile(logPath(), "kept\n");
    HANDLE held = CreateFileA(logPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        TestSupport::StreamCapture out(1);
        // The rename made on opening reports another source line than the one in a running
        // rotation, 401 against 490.
        EXPECT_EQ(write("a\n", day(2020, 4, 29)), 0);
        EXPECT_EQ(out.text().find(failure("rename", 401)), 0u) << out.text();
    }
    CloseHandle(held);
    EXPECT_EQ(names(), Strings{"app.log"});
    EXPECT_EQ(textOf(logPath()), "kept\na\n");
}

TEST_F(LogFileFixture, SearchesThatCannotStartAreReported)
{
    // Only the search pattern is broken; the path still supplies the name, and the number falls
    // back to 0.
    logFindPattern() = dir.file("missing\\*");
    logMaxFiles = 1;
    TestSupport::StreamCapture out(1);
    std::string name;
    nextRotatedLogName(day(2020, 4, 29), name);
    pruneLogFiles();
    EXPECT_EQ(name, logPath() + "_2020-04-29_0");
    EXPECT_EQ(out.text(), "[.\\Src\\Direr3\\PrintLog.cpp:273]no such logpath\n"
                          "[.\\Src\\Direr3\\PrintLog.cpp:315]no such logpath\n");
}

} // namespace
