#include "direr/direr3/Thread.h"

#include <windows.h>

namespace Ormix {
namespace Direr {

uint32_t CThread::queryCurrentThreadId()
{
    return GetCurrentThreadId();
}

} // namespace Direr
} // namespace Ormix
