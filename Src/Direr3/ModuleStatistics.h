#ifndef DIRER_SRC_MODULESTATISTICS_H
#define DIRER_SRC_MODULESTATISTICS_H

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/Mutex.h"

namespace Ormix {
namespace Direr {

enum : uint64_t { moduleStatisticsCap = 4294967295u };

// The counters, guarded by moduleStatisticsMutex().
ModuleStatistics& moduleStatisticsMap();
CMutex& moduleStatisticsMutex();

} // namespace Direr
} // namespace Ormix

#endif
