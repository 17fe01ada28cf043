#include "LogFileSettings.h"

namespace Ormix {
namespace Direr {

std::atomic<int32_t> logSizeLimit(0);
std::atomic<int32_t> logMaxFiles(0);
std::atomic<bool> logByDay(false);
std::atomic<bool> logSaveOldMode(true);

std::string& logFilePath()
{
    static std::string path;
    return path;
}

std::string& logFindPattern()
{
    static std::string pattern;
    return pattern;
}

CMutex& logFileMutex()
{
    static CMutex mutex;
    return mutex;
}

} // namespace Direr
} // namespace Ormix
