/*
 * Gives each case a fresh folder with an unlimited single file, and lets it change mode and limits
 * through the logger's shared settings.
 */
#include "LogFileFixture.h"

#include <string>

#include "LogFileSettings.h"

using namespace Ormix::Direr;

void LogFileFixture::SetUp()
{
    // The base saves the current settings, so it must run before the lines below change them;
    // TearDown() mirrors the order.
    LogConfigFixture::SetUp();
    setOption(optNoLogFile, 1);
    usePath(dir.path());
    singleFile(0);
    logByDay = false;
    logMaxFiles = 0;
}

void LogFileFixture::TearDown()
{
    writer.close();
    LogConfigFixture::TearDown();
}

void LogFileFixture::usePath(const std::string& folder, const std::string& name)
{
    logFilePath() = folder + "\\" + name;
    // Works on the stored path, so it has to follow the assignment.
    normalizeLogPath();
}

void LogFileFixture::singleFile(int32_t limit)
{
    logSaveOldMode = true;
    logSizeLimit = limit;
}

void LogFileFixture::rotating(int32_t limit, bool byDay, int32_t maxFiles)
{
    logSaveOldMode = false;
    logSizeLimit = limit;
    logByDay = byDay;
    logMaxFiles = maxFiles;
}

CTime LogFileFixture::day(int year, int month, int dayOfMonth)
{
    CTime stamp = {};
    stamp.year = year;
    stamp.month = month;
    stamp.day = dayOfMonth;
    stamp.hour = 12;
    return stamp;
}

int LogFileFixture::write(const std::string& text, const CTime& stamp)
{
    return writer.write(text.c_str(), static_cast<int>(text.size()), stamp);
}

std::string LogFileFixture::textOf(const std::string& path)
{
    std::string text = FileTest::readFile(path);
    std::string::size_type at;
    // Each pass searches from the start and drops one CR, so a run such as CR CR LF ends as a bare
    // LF.
    while ((at = text.find("\r\n")) != std::string::npos)
        text.erase(at, 1);
    return text;
}

std::string LogFileFixture::logPath() const
{
    return logFilePath();
}

std::vector<std::string> LogFileFixture::names() const
{
    return FileTest::listFolder(dir.path());
}
