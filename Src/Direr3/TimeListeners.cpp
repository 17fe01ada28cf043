#include "direr/direr3/TimeSetting.h"

#include <vector>

#include "TimeListeners.h"
#include "direr/direr3/Mutex.h"

namespace Ormix {
namespace Direr {

namespace {

CMutex& timeListenerMutex()
{
    static CMutex mutex;
    return mutex;
}

std::vector<TimeListener>& timeListenerList()
{
    static std::vector<TimeListener> list;
    return list;
}

} // namespace

std::vector<TimeListener> copyTimeListeners()
{
    CScopedLock lock(timeListenerMutex());
    return timeListenerList();
}

void callTimeListeners(const std::vector<TimeListener>& listeners, const CTime& time)
{
    for (const TimeListener& listener : listeners)
        listener.invoke(time);
}

bool CTime::attachTimeListener(const TimeListener& listener)
{
    CScopedLock lock(timeListenerMutex());
    timeListenerList().push_back(listener);
    return true;
}

void notifyTimeListeners(const CTime& time)
{
    callTimeListeners(copyTimeListeners(), time);
}

} // namespace Direr
} // namespace Ormix
