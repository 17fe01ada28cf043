#include "direr/direr3/Time.h"

#include "direr/direr3/Calendar.h"

namespace Ormix {
namespace Direr {

const CTime CTime::minSettableTime(2000, 1, 1, 0, 0, 0);
const CTime CTime::maxSettableTime(2038, 1, 1, 0, 0, 0);

CTime::CTime() : year(0), month(0), day(0), weekday(0), hour(0), minute(0), second(0), reserved(-1)
{
}

CTime::CTime(int year_, int month_, int day_, int hour_, int minute_, int second_)
    : year(year_), month(month_), day(day_), weekday(0), hour(hour_), minute(minute_), second(second_),
      reserved(-1)
{
    normalizeDateTime(*this);
}

CTime::CTime(uint64_t seconds) : CTime()
{
    secondsToLocalDateTime(seconds, *this);
}

CTime::CTime(uint64_t seconds, bool zoneAdjusted) : CTime()
{
    if (zoneAdjusted)
        secondsToLocalDateTime(seconds, *this);
    else
        secondsToDateTime(seconds, *this);
}

bool CTime::operator==(const CTime& other) const
{
    return year == other.year && month == other.month && day == other.day && hour == other.hour &&
           minute == other.minute && second == other.second;
}

bool CTime::operator!=(const CTime& other) const
{
    return !(*this == other);
}

bool CTime::operator<(const CTime& other) const
{
    const int32_t mine[] = {year, month, day, hour, minute, second};
    const int32_t theirs[] = {other.year, other.month, other.day, other.hour, other.minute, other.second};
    for (int i = 0; i < 6; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i];
    }
    return false;
}

bool CTime::operator>(const CTime& other) const
{
    return other < *this;
}

bool CTime::operator<=(const CTime& other) const
{
    return !(other < *this);
}

bool CTime::operator>=(const CTime& other) const
{
    return !(*this < other);
}

CTime CTime::operator+(int64_t seconds) const
{
    CTime result;
    secondsToDateTime(static_cast<uint64_t>(dateTimeToSeconds(*this) + seconds), result);
    return result;
}

CTime CTime::operator-(int64_t seconds) const
{
    return *this + -seconds;
}

int64_t CTime::operator-(const CTime& other) const
{
    return dateTimeToSeconds(*this) - dateTimeToSeconds(other);
}

CTime& CTime::operator+=(int64_t seconds)
{
    secondsToDateTime(static_cast<uint64_t>(dateTimeToSeconds(*this) + seconds), *this);
    return *this;
}

CTime& CTime::operator-=(int64_t seconds)
{
    return *this += -seconds;
}

int64_t CTime::toSeconds() const
{
    return localDateTimeToSeconds(*this);
}

} // namespace Direr
} // namespace Ormix
