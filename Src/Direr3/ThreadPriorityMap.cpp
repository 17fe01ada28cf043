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
    // 32-bit wrapping arithmetic, so priorities far outside 1..127 map without overflow.
    const int32_t scaled = static_cast<int32_t>(30u - 30u * static_cast<uint32_t>(priority));
    const int32_t level = scaled / 126 + 15;
    if (level <= -15)
        return THREAD_PRIORITY_IDLE;
    if (level <= -2)
        return THREAD_PRIORITY_LOWEST;
    if (level >= 15)
        return THREAD_PRIORITY_TIME_CRITICAL;
    if (level >= 2)
        return THREAD_PRIORITY_HIGHEST;
    return level;
}

} // namespace Direr
} // namespace Ormix
