#ifndef DIRER_SRC_LOGSTAGES_H
#define DIRER_SRC_LOGSTAGES_H

#include <atomic>

#include "direr/direr3/Time.h"

namespace Ormix {
namespace Direr {

// The stages a finished line passes after assembly, in this order. Each takes only its own lock.

// Primary print hook (or the default output), then every attached hook.
void dispatchLogLine(int level, const char* line);

// Appends the line to the log file; 0 when handed to the file, -1 without a path or an open file.
int writeLogFile(const char* line, int length, const CTime& stamp);

// Counts the line's bytes for its module while the statistics are on.
extern std::atomic<bool> moduleStatisticsOn;
void addModuleStatistics(const char* module, int length);

} // namespace Direr
} // namespace Ormix

#endif
