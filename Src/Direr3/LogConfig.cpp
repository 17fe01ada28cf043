#include "LogStages.h"

namespace Ormix {
namespace Direr {

std::atomic<bool> moduleStatisticsOn(false);

void addModuleStatistics(const char*, int)
{
}

} // namespace Direr
} // namespace Ormix
