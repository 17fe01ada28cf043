#include "direr/direr3/HighResolutionClock.h"
#include "direr/direr3/Time.h"

#include <windows.h>

#include <atomic>

#include "direr/direr3/Calendar.h"

namespace Ormix {
namespace Direr {

double HighResolutionClock::ticksPerMicrosecond = 0;
double HighResolutionClock::startMicroseconds = 0;

namespace {

std::atomic<uint64_t> lastElapsedMilliseconds{0};

double counterMicroseconds()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / HighResolutionClock::ticksPerMicrosecond;
}

HighResolutionClock loadTimeClock;

CTime fromSystemTime(const SYSTEMTIME& time)
{
    return CTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

} // namespace

HighResolutionClock::HighResolutionClock()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    ticksPerMicrosecond = static_cast<double>(frequency.QuadPart) / 1000000.0;
    startMicroseconds = counterMicroseconds();
}

CTime CTime::getCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return fromSystemTime(now);
}

int64_t CTime::getElapsedMicroseconds()
{
    return static_cast<int64_t>(counterMicroseconds() - HighResolutionClock::startMicroseconds);
}

uint64_t CTime::getElapsedMilliseconds()
{
    const double elapsed = (counterMicroseconds() - HighResolutionClock::startMicroseconds) / 1000.0;
    // A counter read before a moved zero is negative: it must not wrap into a huge count.
    const uint64_t value = elapsed > 0 ? static_cast<uint64_t>(elapsed) : 0;
    uint64_t last = lastElapsedMilliseconds.load(std::memory_order_relaxed);
    while (value > last &&
           !lastElapsedMilliseconds.compare_exchange_weak(last, value, std::memory_order_relaxed))
        ;
    return value > last ? value : last;
}

uint64_t CTime::getUtcMilliseconds()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return static_cast<uint64_t>(dateTimeToSeconds(fromSystemTime(now))) * 1000 + now.wMilliseconds;
}

uint64_t CTime::getUtcSeconds()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return static_cast<uint64_t>(dateTimeToSeconds(fromSystemTime(now)));
}

} // namespace Direr
} // namespace Ormix
