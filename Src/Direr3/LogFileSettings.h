#ifndef DIRER_SRC_LOGFILESETTINGS_H
#define DIRER_SRC_LOGFILESETTINGS_H

#include <atomic>
#include <cstdint>
#include <string>

#include "direr/direr3/Mutex.h"

namespace Ormix {
namespace Direr {

// Where and how the log file is kept. setLogFilter changes them while holding logFileMutex(), and
// the log-file writer reads them while holding it too; the strings must only be touched under it.

// Path of the log file; empty means no log file.
std::string& logFilePath();
// Directory-search pattern of the log file's folder: the folder followed by "*".
std::string& logFindPattern();

// Size in bytes at which the file is emptied or rotated; 0 means no limit.
extern std::atomic<int32_t> logSizeLimit;
// Files kept in the rotating modes; 0 means none is ever removed.
extern std::atomic<int32_t> logMaxFiles;
// In the rotating modes, start a new file when the date changes.
extern std::atomic<bool> logByDay;
// true: one file, emptied at the limit; false: the rotating modes (by day / by size).
extern std::atomic<bool> logSaveOldMode;

// Held by the log-file writer for the whole of each write, and by commands that change the settings above.
CMutex& logFileMutex();

// Checks logFilePath() after a change and derives logFindPattern() from it: a path ending in a
// separator is refused (reported, and no log file), a bare file name is put under "./".
// Called with logFileMutex() held.
void normalizeLogPath();

} // namespace Direr
} // namespace Ormix

#endif
