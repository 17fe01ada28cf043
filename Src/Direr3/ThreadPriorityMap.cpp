#include "ThreadPriorityMap.h"

#include <cstdint>

#include <windows.h>

#include "direr/direr3/Thread.h"

namespace Ormix {
namespace Direr {

int windowsThreadPriority(int policy, int priority)
{
    if (policy == threadPolicyRealtime)
        return THREAD_PRIORITY_TIME_CRITICAL;
    // 64-bit, so that priorities far outside 1..127 cannot overflow: every value up to 5 maps to
    // time-critical and every value from 127 on to idle.
    const int64_t level = (30 - 30 * static_cast<int64_t>(priority)) / 126 + 15;
    if (level <= -15)
        return THREAD_PRIORITY_IDLE;
    if (level <= -2)
        return THREAD_PRIORITY_LOWEST;
    if (level >= 15)
        return THREAD_PRIORITY_TIME_CRITICAL;
    if (level >= 2)
        return THREAD_PRIORITY_HIGHEST;
    return static_cast<int>(level);
}

} // namespace Direr
} // namespace Ormix
