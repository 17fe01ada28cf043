#include <gtest/gtest.h>

#include <windows.h>

#include <random>
#include <vector>

#include "direr/direr3/Calendar.h"
#include "direr/direr3/Time.h"

using Ormix::Direr::CTime;

namespace {

struct Fields {
    int year, month, day, weekday, hour, minute, second;
};

void expectFields(const CTime& time, const Fields& expected)
{
    EXPECT_EQ(time.year, expected.year);
    EXPECT_EQ(time.month, expected.month);
    EXPECT_EQ(time.day, expected.day);
    EXPECT_EQ(time.weekday, expected.weekday);
    EXPECT_EQ(time.hour, expected.hour);
    EXPECT_EQ(time.minute, expected.minute);
    EXPECT_EQ(time.second, expected.second);
}

TEST(CalendarTime, ConstructorClampsEveryField)
{
    struct Case {
        int year, month, day, hour, minute, second;
        Fields expected;
    } const cases[] = {
        {2024, 2, 30, 10, 0, 0, {2024, 2, 28, 3, 10, 0, 0}},  // 30 February is 28 even in a leap year
        {2023, 2, 29, 0, 0, 0, {2023, 2, 28, 2, 0, 0, 0}},
        {2024, 2, 29, 0, 0, 0, {2024, 2, 29, 4, 0, 0, 0}},
        {2024, 4, 31, 0, 0, 0, {2024, 4, 30, 2, 0, 0, 0}},
        {1969, 13, 0, 24, 30, 61, {1970, 12, 1, 2, 23, 59, 59}},  // hour 24 overwrites minute and second
        {2200, 1, 1, -1, -5, 75, {2106, 1, 1, 5, 0, 0, 59}},
        {2106, 12, 31, 23, 59, 59, {2106, 12, 31, 5, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        const CTime time(c.year, c.month, c.day, c.hour, c.minute, c.second);
        expectFields(time, c.expected);
        EXPECT_EQ(time.reserved, -1);
    }
}

TEST(CalendarTime, DefaultValueIsZeroUntilArithmeticNormalisesIt)
{
    const CTime zero;
    expectFields(zero, {0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(zero.reserved, -1);
    expectFields(zero + 0, {1970, 1, 1, 4, 0, 0, 0});
}

TEST(CalendarTime, FromSecondsWithoutZone)
{
    expectFields(CTime(946684800, false), {2000, 1, 1, 6, 0, 0, 0});
    expectFields(CTime(4107542400ULL, false), {2100, 3, 1, 1, 0, 0, 0});  // 2100 is no leap year
    expectFields(CTime(2100, 2, 28, 0, 0, 0) + 86400, {2100, 3, 1, 1, 0, 0, 0});
    EXPECT_EQ(CTime(946684800, false).reserved, -1);
}

TEST(CalendarTime, CountsOutsideTheCalendarSaturate)
{
    expectFields(CTime(1970, 1, 1, 0, 0, 0) - 1, {1970, 1, 1, 4, 0, 0, 0});
    expectFields(CTime(4323283200ULL, false), {2106, 12, 31, 5, 23, 59, 59});
    expectFields(CTime(~0ULL, false), {1970, 1, 1, 4, 0, 0, 0});
}

TEST(CalendarTime, DifferenceAndArithmetic)
{
    const CTime y2000(2000, 1, 1, 0, 0, 0);
    const CTime epoch(1970, 1, 1, 0, 0, 0);
    EXPECT_EQ(y2000 - epoch, 946684800);
    EXPECT_EQ(epoch - y2000, -946684800);

    CTime moving = y2000;
    moving.reserved = 7;
    moving += 3600 * 24 + 61;
    expectFields(moving, {2000, 1, 2, 0, 0, 1, 1});
    EXPECT_EQ(moving.reserved, 7);  // in place: reserved untouched
    moving -= 61;
    expectFields(moving, {2000, 1, 2, 0, 0, 0, 0});
    expectFields(y2000 - 1, {1999, 12, 31, 5, 23, 59, 59});
    EXPECT_EQ((y2000 - 1).reserved, -1);
}

TEST(CalendarTime, ComparisonIgnoresWeekdayAndReserved)
{
    CTime a(2024, 1, 1, 0, 0, 0);
    CTime b = a;
    b.weekday = 5;
    b.reserved = 9;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    const CTime later(2024, 1, 1, 0, 0, 1);
    EXPECT_TRUE(a < later);
    EXPECT_TRUE(later > a);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
    EXPECT_FALSE(later <= a);
    EXPECT_FALSE(a >= later);
    EXPECT_FALSE(a < b);
}

TEST(CalendarTime, SettableBoundsCarryTheirWeekdays)
{
    expectFields(CTime::minSettableTime, {2000, 1, 1, 6, 0, 0, 0});
    expectFields(CTime::maxSettableTime, {2038, 1, 1, 5, 0, 0, 0});
}

TEST(CalendarFunctions, LeapYearsAndDaysBeforeTheEpoch)
{
    EXPECT_TRUE(Ormix::Direr::isLeapYear(2000));
    EXPECT_TRUE(Ormix::Direr::isLeapYear(2024));
    EXPECT_FALSE(Ormix::Direr::isLeapYear(1900));
    EXPECT_FALSE(Ormix::Direr::isLeapYear(2100));
    EXPECT_FALSE(Ormix::Direr::isLeapYear(2023));
    EXPECT_EQ(Ormix::Direr::daysSinceEpoch(1969, 12, 31), -1);
    EXPECT_EQ(Ormix::Direr::dayOfWeek(1969, 12, 31), 3);
    EXPECT_EQ(Ormix::Direr::dayOfWeek(1900, 1, 1), 1);
}

TEST(CalendarFunctions, NormalizeTimeOfDayAlone)
{
    int hour = 25, minute = 10, second = 10;
    Ormix::Direr::normalizeTimeOfDay(hour, minute, second);
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 235959);
    hour = 5, minute = 60, second = -1;
    Ormix::Direr::normalizeTimeOfDay(hour, minute, second);
    EXPECT_EQ(hour * 10000 + minute * 100 + second, 55900);
}

TEST(CalendarFunctions, DateTimeToSecondsLeavesItsArgumentAlone)
{
    CTime raw;
    raw.year = 1969;
    raw.month = 14;
    raw.day = 40;
    raw.hour = 30;
    EXPECT_EQ(Ormix::Direr::dateTimeToSeconds(raw), 364 * 86400LL + 86399);  // 1970-12-31 23:59:59
    EXPECT_EQ(raw.year, 1969);
    EXPECT_EQ(raw.month, 14);
}

// The platform's calendar is the reference: FILETIME counts 100 ns since 1601.
const uint64_t epochIn1601Seconds = 11644473600ULL;

SYSTEMTIME platformFields(uint64_t seconds)
{
    const uint64_t ticks = (seconds + epochIn1601Seconds) * 10000000ULL;
    FILETIME file;
    file.dwLowDateTime = static_cast<DWORD>(ticks);
    file.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    SYSTEMTIME fields;
    EXPECT_TRUE(FileTimeToSystemTime(&file, &fields));
    return fields;
}

uint64_t platformSeconds(const CTime& time)
{
    SYSTEMTIME fields = {};
    fields.wYear = static_cast<WORD>(time.year);
    fields.wMonth = static_cast<WORD>(time.month);
    fields.wDay = static_cast<WORD>(time.day);
    fields.wHour = static_cast<WORD>(time.hour);
    fields.wMinute = static_cast<WORD>(time.minute);
    fields.wSecond = static_cast<WORD>(time.second);
    FILETIME file;
    EXPECT_TRUE(SystemTimeToFileTime(&fields, &file));
    const uint64_t ticks = (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
    return ticks / 10000000ULL - epochIn1601Seconds;
}

std::vector<uint64_t> calendarSamples()
{
    std::vector<uint64_t> samples = {0, 1, 59, 86399, 86400, 4323283199ULL, 4323283198ULL};
    for (int year = 1970; year <= 2106; ++year) {
        const uint64_t newYear = platformSeconds(CTime(year, 1, 1, 0, 0, 0));
        const uint64_t march = platformSeconds(CTime(year, 3, 1, 0, 0, 0));
        for (int64_t delta : {-86401LL, -86400LL, -1LL, 0LL, 1LL}) {
            if (year > 1970 || delta >= 0) {
                samples.push_back(newYear + delta);
                samples.push_back(march + delta);
            }
        }
    }
    std::mt19937_64 random(20261226);
    std::uniform_int_distribution<uint64_t> anySecond(0, 4323283199ULL);
    for (int i = 0; i < 20000; ++i)
        samples.push_back(anySecond(random));
    return samples;
}

TEST(CalendarFunctions, AgreeWithThePlatformFrom1970To2106)
{
    int failures = 0;
    for (uint64_t seconds : calendarSamples()) {
        CTime mine;
        Ormix::Direr::secondsToDateTime(seconds, mine);
        const SYSTEMTIME theirs = platformFields(seconds);
        const bool same = mine.year == theirs.wYear && mine.month == theirs.wMonth && mine.day == theirs.wDay &&
                          mine.hour == theirs.wHour && mine.minute == theirs.wMinute &&
                          mine.second == theirs.wSecond && mine.weekday == theirs.wDayOfWeek &&
                          Ormix::Direr::dayOfWeek(mine.year, mine.month, mine.day) == theirs.wDayOfWeek &&
                          static_cast<uint64_t>(Ormix::Direr::dateTimeToSeconds(mine)) == seconds &&
                          platformSeconds(mine) == seconds;
        if (!same && ++failures <= 5)
            ADD_FAILURE() << "seconds " << seconds << ": " << mine.year << "-" << mine.month << "-" << mine.day
                          << " " << mine.hour << ":" << mine.minute << ":" << mine.second << " wd "
                          << mine.weekday << ", platform " << theirs.wYear << "-" << theirs.wMonth << "-"
                          << theirs.wDay << " wd " << theirs.wDayOfWeek;
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
