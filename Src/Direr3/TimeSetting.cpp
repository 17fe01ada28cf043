#include "direr/direr3/TimeSetting.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "LocalClock.h"
#include "TimeListeners.h"
#include "direr/direr3/Calendar.h"
#include "direr/direr3/LastError.h"
#include "direr/direr3/Mutex.h"
#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

namespace {

// A hook and its notify flag, read together so that a setter running meanwhile on another thread
// never gives a torn delegate or a flag that belongs to another hook.
template <class Hook>
struct HookSetting {
    Hook hook;
    bool notifyListeners;
};

CMutex& hookMutex()
{
    static CMutex mutex;
    return mutex;
}

HookSetting<TimeHook> setTimeHook1 = {TimeHook::fromFunction(applyLocalTime), false};
HookSetting<SystemTimeHook> setTimeHook2 = {SystemTimeHook::fromFunction(applyLocalSystemTime), false};

LocalClockSetter localClockSetter = SetLocalTime;

template <class Hook>
HookSetting<Hook> readHook(const HookSetting<Hook>& setting)
{
    CScopedLock lock(hookMutex());
    return setting;
}

template <class Hook>
Hook replaceHook(HookSetting<Hook>& setting, const Hook& hook, const bool* notifyListeners)
{
    CScopedLock lock(hookMutex());
    const Hook previous = setting.hook;
    if (notifyListeners != nullptr)
        setting.notifyListeners = *notifyListeners;
    setting.hook = hook;
    return previous;
}

// Runs the hook and the listeners after it when its flag asks for that; an empty hook sets
// nothing and so reports a failure.
template <class Hook, class Time>
void runHook(const HookSetting<Hook>& setting, const Hook& defaultHook, const Time& time, int toleranceSeconds,
             const CTime& told)
{
    if (setting.hook.empty())
        setLastError(lastErrorSetTimeRefused);
    else
        setting.hook.invoke(time, toleranceSeconds);
    if (setting.notifyListeners && setting.hook != defaultHook)
        notifyTimeListeners(told);
}

bool lastCallSucceeded()
{
    const int code = getLastError();
    return code != lastErrorSetTimeRefused && code != lastErrorSetTimeFailed;
}

CTime calendarFields(const SystemTime& time)
{
    return CTime(static_cast<int>(time.year), static_cast<int>(time.month), static_cast<int>(time.day),
                 static_cast<int>(time.hour), static_cast<int>(time.minute), static_cast<int>(time.second));
}

CTime clampToSettable(const CTime& time)
{
    if (time < CTime::minSettableTime)
        return CTime::minSettableTime;
    if (time > CTime::maxSettableTime)
        return CTime::maxSettableTime;
    return time;
}

bool withinTolerance(const CTime& time, int toleranceSeconds)
{
    if (toleranceSeconds == 0)
        return false;
    const int32_t distance =
        static_cast<int32_t>(dateTimeToSeconds(CTime::getCurrentTime()) - dateTimeToSeconds(time));
    const int64_t absolute = distance < 0 ? -static_cast<int64_t>(distance) : distance;
    return absolute <= toleranceSeconds;
}

void applyClock(const CTime& requested, uint32_t milliseconds, int toleranceSeconds)
{
    const CTime time = clampToSettable(requested);
    if (withinTolerance(time, toleranceSeconds))
        return;

    SYSTEMTIME clock;
    memset(&clock, 0, sizeof(clock));
    clock.wYear = static_cast<WORD>(time.year);
    clock.wMonth = static_cast<WORD>(time.month);
    clock.wDay = static_cast<WORD>(time.day);
    clock.wHour = static_cast<WORD>(time.hour);
    clock.wMinute = static_cast<WORD>(time.minute);
    clock.wSecond = static_cast<WORD>(time.second);
    // Out-of-range milliseconds must reach the platform as invalid, not wrapped into a valid value.
    clock.wMilliseconds = static_cast<WORD>(milliseconds > 0xFFFFu ? 0xFFFFu : milliseconds);
    if (!localClockSetter(&clock)) {
        setLastError(lastErrorSetTimeRefused);
        return;
    }

    const std::vector<TimeListener> listeners = copyTimeListeners();
    if (listeners.empty())
        logInfo("CTime::setCurrentTime() success without callback function\n");
    else
        callTimeListeners(listeners, time);
}

} // namespace

LocalClockSetter replaceLocalClockSetter(LocalClockSetter setter)
{
    CScopedLock lock(hookMutex());
    const LocalClockSetter previous = localClockSetter;
    localClockSetter = setter;
    return previous;
}

void applyLocalTime(const CTime& time, int toleranceSeconds)
{
    applyClock(time, 0, toleranceSeconds);
}

void applyLocalSystemTime(const SystemTime& time, int toleranceSeconds)
{
    applyClock(calendarFields(time), time.millisecond, toleranceSeconds);
}

bool CTime::setCurrentTime(const CTime& time, int toleranceSeconds)
{
    setLastError(lastErrorNone);
    setCurrentTimeNoResult(time, toleranceSeconds);
    return lastCallSucceeded();
}

void CTime::setCurrentTimeNoResult(const CTime& time, int toleranceSeconds)
{
    const CTime normalised(time.year, time.month, time.day, time.hour, time.minute, time.second);
    runHook(readHook(setTimeHook1), TimeHook::fromFunction(applyLocalTime), normalised, toleranceSeconds,
            normalised);
}

bool CTime::setCurrentTime(const SystemTime& time, int toleranceSeconds)
{
    SystemTime copy = time;
    copy.weekday = static_cast<uint32_t>(
        dayOfWeek(static_cast<int>(time.year), static_cast<int>(time.month), static_cast<int>(time.day)));
    memset(copy.reserved, 0, sizeof(copy.reserved));
    setLastError(lastErrorNone);
    runHook(readHook(setTimeHook2), SystemTimeHook::fromFunction(applyLocalSystemTime), copy, toleranceSeconds,
            calendarFields(time));
    return lastCallSucceeded();
}

TimeHook CTime::setTimeHook(const TimeHook& hook)
{
    return replaceHook(setTimeHook1, hook, nullptr);
}

TimeHook CTime::setTimeHook(const TimeHook& hook, bool notifyListeners)
{
    return replaceHook(setTimeHook1, hook, &notifyListeners);
}

SystemTimeHook CTime::setSystemTimeHook(const SystemTimeHook& hook)
{
    return replaceHook(setTimeHook2, hook, nullptr);
}

SystemTimeHook CTime::setSystemTimeHook(const SystemTimeHook& hook, bool notifyListeners)
{
    return replaceHook(setTimeHook2, hook, &notifyListeners);
}

} // namespace Direr
} // namespace Ormix
