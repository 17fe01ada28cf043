#ifndef DIRER_SRC_LOGFILE_H
#define DIRER_SRC_LOGFILE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "direr/direr3/Time.h"

namespace Ormix {
namespace Direr {

// One log file as the settings of LogFileSettings.h describe it: appended line by line, emptied at
// the size limit in the single-file mode, moved aside under a dated, numbered name in the rotating
// modes. The logger's stage (writeLogFile) uses the process-wide writer.
class LogFileWriter {
public:
    // Appends the line's length bytes and flushes, first adopting or moving aside a file that
    // exists at the first write, then emptying or rotating as the limits say. 0 when the line was
    // handed to the file, -1 without a path or when the file cannot be opened (reported on stdout).
    int write(const char* line, int length, const CTime& stamp);
    // Closes the open file; the next line opens the path again for appending, counting on.
    void close();

private:
    void handleExistingFile(const CTime& stamp);
    bool open(const char* mode, int failureLine);
    bool dateChanged(const CTime& stamp) const;
    bool rotate(const CTime& stamp);

    FILE* m_file = nullptr;
    CTime m_date = {};  // year 0: not set
    int32_t m_size = 0;
    bool m_firstWriteDone = false;
};

// The log path followed by "_YYYY-MM-DD_N" for date, N one above the highest number found for
// that date among the log folder's files (0 for the first).
void nextRotatedLogName(const CTime& date, std::string& name);

// In the rotating modes with a maximum, removes the oldest log file (by modification time) when
// there are more than the maximum; at most one per call.
void pruneLogFiles();

// Closes the process-wide log file.
void closeLogFile();

} // namespace Direr
} // namespace Ormix

#endif
