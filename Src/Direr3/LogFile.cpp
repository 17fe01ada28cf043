#include "LogFile.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <sys/stat.h>

#include "direr/direr3/File.h"
#include "direr/direr3/FileFind.h"
#include "direr/direr3/Mutex.h"

#include "LogFileSettings.h"
#include "LogSettings.h"
#include "LogStages.h"

namespace Ormix {
namespace Direr {

namespace {

// The writer's own failures go to standard output, each with the line it is known by: a fixed number
// that does not move when the code does.
enum LogFileMessageLine {
    noNumberingSearchLine = 273,
    noPruningSearchLine = 315,
    firstRenameLine = 401,
    openLine = 416,
    emptyLine = 450,
    rotateRenameLine = 490,
    reopenLine = 497,
};

// Constant-initialised and never destroyed, so lines logged during the process's exit still find it.
LogFileWriter processLogFile;

void printFailure(const char* what, int line, int error)
{
    printf("[%s:%d]%s faild,errno:%d, errmesg:%s\n", loggerSourcePath, line, what, error, strerror(error));
}

bool sameDate(const CTime& a, const CTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The sequence number of a rotated file of date, read behind the log path; false for other files.
// The path is compared as text: it may hold characters that a scanf format would take as directives.
bool rotatedNumber(const std::string& fullPath, const std::string& logPath, const CTime& date, long long* number)
{
    if (fullPath.compare(0, logPath.size(), logPath) != 0)
        return false;
    int year, month, day, sequence;
    if (sscanf(fullPath.c_str() + logPath.size(), "_%4d-%2d-%2d_%d", &year, &month, &day, &sequence) != 4)
        return false;
    if (year != date.year || month != date.month || day != date.day)
        return false;
    *number = sequence;
    return true;
}

int32_t addSaturated(int32_t size, size_t written)
{
    const long long total = static_cast<long long>(size) + static_cast<long long>(written);
    return total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
}

} // namespace

void nextRotatedLogName(const CTime& date, std::string& name)
{
    const std::string& logPath = logFilePath();
    name.clear();
    long long highest = -1;
    CFileFind find;
    if (!find.findFile(logFindPattern().c_str())) {
        printf("[%s:%d]no such logpath\n", loggerSourcePath, static_cast<int>(noNumberingSearchLine));
    } else {
        do {
            long long number;
            if (rotatedNumber(find.getFilePath(), logPath, date, &number) && number > highest)
                highest = number;
        } while (find.findNextFile());
    }
    char suffix[32];
    snprintf(suffix, sizeof(suffix), "_%04d-%02d-%02d_%lld", date.year, date.month, date.day, highest + 1);
    name = logPath + suffix;
}

void pruneLogFiles()
{
    const int32_t maxFiles = logMaxFiles.load();
    if (maxFiles == 0)
        return;
    const std::string& logPath = logFilePath();
    CFileFind find;
    if (!find.findFile(logFindPattern().c_str())) {
        printf("[%s:%d]no such logpath\n", loggerSourcePath, static_cast<int>(noPruningSearchLine));
        return;
    }
    long long count = 0;
    bool chosen = false;
    std::string oldest;
    uint64_t oldestTime = 0;
    do {
        const std::string path = find.getFilePath();
        if (path.find(logPath) == std::string::npos)
            continue;
        ++count;
        struct _stat64 status;
        if (_stat64(path.c_str(), &status) != 0)
            continue;
        const uint64_t modified = static_cast<uint64_t>(status.st_mtime);
        if (!chosen || modified < oldestTime) {
            chosen = true;
            oldest = path;
            oldestTime = modified;
        }
    } while (find.findNextFile());
    find.close();
    if (chosen && count > maxFiles)
        CFile::remove(oldest.c_str());
}

int LogFileWriter::write(const char* line, int length, const CTime& stamp)
{
    CScopedLock lock(logFileMutex());
    if (logFilePath().empty())
        return -1;
    if (!m_firstWriteDone) {
        handleExistingFile(stamp);
        m_firstWriteDone = true;
    }
    bool justOpened = false;
    if (m_file == nullptr) {
        if (!open("a+", openLine))
            return -1;
        justOpened = true;
        m_date = stamp;
    }
    const bool rotating = !logSaveOldMode.load();
    const int32_t limit = logSizeLimit.load();
    const bool sizeReached = limit != 0 && m_size >= limit;
    if (sizeReached && !rotating) {
        fclose(m_file);
        m_file = nullptr;
        if (!open("w+", emptyLine))
            return -1;
        m_size = 0;
    } else if (rotating && !justOpened && (sizeReached || dateChanged(stamp))) {
        if (!rotate(stamp))
            return -1;
    }
    const size_t written = fwrite(line, 1, length > 0 ? static_cast<size_t>(length) : 0, m_file);
    m_size = addSaturated(m_size, written);
    fflush(m_file);
    return 0;
}

void LogFileWriter::close()
{
    CScopedLock lock(logFileMutex());
    if (m_file == nullptr)
        return;
    fclose(m_file);
    m_file = nullptr;
}

// At the process's first line: the single-file mode appends to an existing file and counts its
// size; the rotating modes move it aside under the stamp's date.
void LogFileWriter::handleExistingFile(const CTime& stamp)
{
    const std::string& logPath = logFilePath();
    struct _stat64 status;
    if (_stat64(logPath.c_str(), &status) != 0)
        return;
    if (logSaveOldMode.load()) {
        m_size = status.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(status.st_size);
        return;
    }
    std::string rotated;
    nextRotatedLogName(stamp, rotated);
    if (rename(logPath.c_str(), rotated.c_str()) != 0)
        printFailure("rename", firstRenameLine, errno);
    pruneLogFiles();
}

bool LogFileWriter::open(const char* mode, int failureLine)
{
    m_file = fopen(logFilePath().c_str(), mode);
    if (m_file != nullptr)
        return true;
    printFailure("fopen", failureLine, errno);
    return false;
}

bool LogFileWriter::dateChanged(const CTime& stamp) const
{
    return logByDay.load() && m_date.year != 0 && !sameDate(stamp, m_date);
}

// Moves the full file to its dated name and starts an empty one; when the move fails the old file
// is kept for appending and the next line tries again.
bool LogFileWriter::rotate(const CTime& stamp)
{
    const std::string& logPath = logFilePath();
    std::string rotated;
    nextRotatedLogName(m_date, rotated);
    fclose(m_file);
    m_file = nullptr;
    if (rename(logPath.c_str(), rotated.c_str()) == 0) {
        m_size = 0;
        pruneLogFiles();
        m_date = stamp;
        return open("w+", reopenLine);
    }
    printFailure("rename", rotateRenameLine, errno);
    return open("a+", reopenLine);
}

int writeLogFile(const char* line, int length, const CTime& stamp)
{
    return processLogFile.write(line, length, stamp);
}

void closeLogFile()
{
    processLogFile.close();
}

} // namespace Direr
} // namespace Ormix
