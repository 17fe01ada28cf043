#include "ModuleStatistics.h"

#include "LogStages.h"
#include "NeverDestroyed.h"

namespace Ormix {
namespace Direr {

std::atomic<bool> moduleStatisticsOn(false);

ModuleStatistics& moduleStatisticsMap()
{
    static NeverDestroyed<ModuleStatistics> map;
    return map.get();
}

CMutex& moduleStatisticsMutex()
{
    static NeverDestroyed<CMutex> mutex;
    return mutex.get();
}

void addModuleStatistics(const char* module, int length)
{
    if (module == nullptr || module[0] == '\0')
        return;
    const uint64_t bytes = length > 0 ? static_cast<uint64_t>(length) : 0;
    ModuleStatistics& map = moduleStatisticsMap();
    CScopedLock lock(moduleStatisticsMutex());
    uint64_t& count = map[module];
    count = moduleStatisticsCap - count < bytes ? moduleStatisticsCap : count + bytes;
}

ModuleStatistics getModuleStatistics()
{
    ModuleStatistics& map = moduleStatisticsMap();
    CScopedLock lock(moduleStatisticsMutex());
    return map;
}

} // namespace Direr
} // namespace Ormix
