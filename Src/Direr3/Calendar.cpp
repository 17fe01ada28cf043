#include "direr/direr3/Calendar.h"

#include <atomic>
#include <ctime>

namespace Ormix {
namespace Direr {

const int daysInMonthTable[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int daysBeforeMonthTable[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

namespace {

const int firstYear = 1970;
const int lastYear = 2106;
const int64_t secondsPerDay = 86400;
// 2106-12-31 23:59:59, the last second the calendar holds.
const uint64_t lastSecond = 4323283199ULL;

std::atomic<unsigned char> zoneAdjustmentOn{1};

int64_t floorDiv(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// Leap years in 1..year of the proleptic Gregorian calendar (negative counts for years below 1).
int64_t leapYearsThrough(int64_t year)
{
    return floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400);
}

int64_t daysFromEpoch(int64_t year, int month, int64_t day)
{
    if (month < 1)
        month = 1;
    if (month > 12)
        month = 12;
    int64_t days = 365 * (year - firstYear) + leapYearsThrough(year - 1) - leapYearsThrough(firstYear - 1);
    days += daysBeforeMonthTable[month - 1];
    if (month >= 3 && isLeapYear(static_cast<int>(year)))
        ++days;
    return days + day - 1;
}

int daysInYear(int year)
{
    return isLeapYear(year) ? 366 : 365;
}

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysSinceEpoch(int year, int month, int day)
{
    return static_cast<int>(daysFromEpoch(year, month, day));
}

int dayOfWeek(int year, int month, int day)
{
    int64_t remainder = (daysFromEpoch(year, month, day) + 4) % 7;
    return static_cast<int>(remainder < 0 ? remainder + 7 : remainder);
}

void daysToDate(int days, int& year, int& month, int& day)
{
    if (days < 0)
        days = 0;
    // Whole 400-year cycles first, so that large counts take no long walk.
    const int daysPer400Years = 146097;
    year = firstYear + 400 * (days / daysPer400Years);
    days %= daysPer400Years;
    while (days >= daysInYear(year)) {
        days -= daysInYear(year);
        ++year;
    }
    const bool leap = isLeapYear(year);
    if (leap && days == 59) {
        month = 2;
        day = 29;
        return;
    }
    if (leap && days > 59)
        --days;
    month = 12;
    while (daysBeforeMonthTable[month - 1] > days)
        --month;
    day = days - daysBeforeMonthTable[month - 1] + 1;
}

void normalizeDate(int& year, int& month, int& day)
{
    if (year < firstYear)
        year = firstYear;
    if (year > lastYear)
        year = lastYear;
    if (month < 1)
        month = 1;
    if (month > 12)
        month = 12;
    if (day < 1)
        day = 1;
    if (day > daysInMonthTable[month] && !(month == 2 && day == 29 && isLeapYear(year)))
        day = daysInMonthTable[month];
}

void normalizeTimeOfDay(int& hour, int& minute, int& second)
{
    if (hour < 0)
        hour = 0;
    if (hour > 23) {
        hour = 23;
        minute = 59;
        second = 59;
    }
    if (minute < 0)
        minute = 0;
    if (minute > 59)
        minute = 59;
    if (second < 0)
        second = 0;
    if (second > 59)
        second = 59;
}

void normalizeDateTime(CTime& time)
{
    normalizeDate(time.year, time.month, time.day);
    time.weekday = dayOfWeek(time.year, time.month, time.day);
    normalizeTimeOfDay(time.hour, time.minute, time.second);
}

int64_t dateTimeToSeconds(const CTime& time)
{
    int year = time.year;
    int month = time.month;
    int day = time.day;
    int hour = time.hour;
    int minute = time.minute;
    int second = time.second;
    normalizeDate(year, month, day);
    normalizeTimeOfDay(hour, minute, second);
    return ((static_cast<int64_t>(daysSinceEpoch(year, month, day)) * 24 + hour) * 60 + minute) * 60 + second;
}

void secondsToDateTime(uint64_t seconds, CTime& time)
{
    if (seconds > lastSecond)
        seconds = static_cast<int64_t>(seconds) < 0 ? 0 : lastSecond;
    daysToDate(static_cast<int>(seconds / secondsPerDay), time.year, time.month, time.day);
    const int rest = static_cast<int>(seconds % secondsPerDay);
    time.hour = rest / 3600;
    time.minute = rest % 3600 / 60;
    time.second = rest % 60;
    time.weekday = dayOfWeek(time.year, time.month, time.day);
}

int64_t localDateTimeToSeconds(const CTime& time)
{
    return dateTimeToSeconds(time) + zoneAdjustmentOffset();
}

void secondsToLocalDateTime(uint64_t seconds, CTime& time)
{
    secondsToDateTime(seconds - static_cast<int64_t>(zoneAdjustmentOffset()), time);
}

void disableZoneAdjustment()
{
    zoneAdjustmentOn.store(0, std::memory_order_relaxed);
}

int zoneAdjustmentOffset()
{
    if (zoneAdjustmentOn.load(std::memory_order_relaxed) == 0)
        return 0;
    // Until _tzset has run the runtime holds its built-in zone (UTC-8), not the system's.
    static const bool zoneRead = (_tzset(), true);
    (void)zoneRead;
    // _get_timezone reads this same variable; msvcrt's import library only offers the variable.
    return static_cast<int>(_timezone);
}

} // namespace Direr
} // namespace Ormix
