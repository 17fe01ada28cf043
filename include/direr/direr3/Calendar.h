#ifndef DIRER_DIRER3_CALENDAR_H
#define DIRER_DIRER3_CALENDAR_H

#include <cstdint>

#include "direr/direr3/Time.h"

namespace Ormix {
namespace Direr {

// Days per month (index 1..12, February 28) and days of a common year before each month (index 0..11).
extern const int daysInMonthTable[13];
extern const int daysBeforeMonthTable[12];

bool isLeapYear(int year);
// Days from 1970-01-01 to the date (negative before it).
int daysSinceEpoch(int year, int month, int day);
// 0 Sunday .. 6 Saturday.
int dayOfWeek(int year, int month, int day);
// The inverse of daysSinceEpoch for a day count of 0 or more.
void daysToDate(int days, int& year, int& month, int& day);

// Clamp out-of-range fields into 1970..2106 and the length of the month; never carry.
void normalizeDate(int& year, int& month, int& day);
// An hour above 23 makes the time 23:59:59.
void normalizeTimeOfDay(int& hour, int& minute, int& second);
// Both clamps and the weekday of the result.
void normalizeDateTime(CTime& time);

// Seconds since 1970-01-01 00:00:00 of the (clamped) fields, without the zone adjustment.
int64_t dateTimeToSeconds(const CTime& time);
// The fields of a second count, without the zone adjustment; reserved is not written. Counts
// past 2106-12-31 23:59:59 give that second, counts a subtraction wrapped below zero (top bit
// set) give 1970-01-01 00:00:00.
void secondsToDateTime(uint64_t seconds, CTime& time);

// Local fields to UTC seconds and back, by the runtime's zone offset.
int64_t localDateTimeToSeconds(const CTime& time);
void secondsToLocalDateTime(uint64_t seconds, CTime& time);

// Makes the zone offset 0 from now on; nothing turns it back on.
void disableZoneAdjustment();
// The runtime's offset in seconds west of UTC (UTC minus local standard time), 0 once disabled.
int zoneAdjustmentOffset();

} // namespace Direr
} // namespace Ormix

#endif
