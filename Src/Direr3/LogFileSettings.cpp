#include "LogFileSettings.h"

#include "NeverDestroyed.h"

namespace Ormix {
namespace Direr {

std::atomic<int32_t> logSizeLimit(0);
std::atomic<int32_t> logMaxFiles(0);
std::atomic<bool> logByDay(false);
std::atomic<bool> logSaveOldMode(true);

std::string& logFilePath()
{
    static NeverDestroyed<std::string> path;
    return path.get();
}

std::string& logFindPattern()
{
    static NeverDestroyed<std::string> pattern;
    return pattern.get();
}

CMutex& logFileMutex()
{
    static NeverDestroyed<CMutex> mutex;
    return mutex.get();
}

} // namespace Direr
} // namespace Ormix
