#ifndef DIRER_DIRER3_TIME_H
#define DIRER_DIRER3_TIME_H

#include <cstdint>

#include "direr/direr3/Delegate.h"
#include "direr/direr3/DirerString.h"
#include "direr/direr3/Print.h"

namespace Ormix {
namespace Direr {

// Order of the three date fields in a text.
enum DateOrder {
    ymd = 0,
    mdy = 1,
    dmy = 2,
};

// The UTC time implied by the configured zone offset and daylight-saving flag.
struct ZoneTime {
    uint64_t utcSeconds;
    int32_t zoneOffsetSeconds;
    int32_t dst;
};

class CTime;

// Set the local clock to a time (or system time) unless it is within the tolerance in seconds.
typedef CDelegate2<const CTime&, int> TimeHook;
typedef CDelegate2<const SystemTime&, int> SystemTimeHook;
// Told the new time after the clock was set.
typedef CDelegate1<CTime> TimeListener;

// Calendar time: eight signed 32-bit fields, copied by value. Once normalised it holds a valid
// date of 1970..2106 and the weekday of that date (0 Sunday).
class CTime {
public:
    enum FormatFlags {
        keepSeparators = 1,       // print the pattern's own '-', '.' and '/'
        dateOrderFromFormat = 2,  // take the date order from the pattern
        twelveHourFromFormat = 4, // 12-hour mode exactly when the pattern holds 'h'
    };

    // Every field 0, reserved -1; not normalised.
    CTime();
    CTime(int year, int month, int day, int hour, int minute, int second);
    // The local calendar fields of a count of seconds since 1970-01-01 00:00:00 UTC.
    explicit CTime(uint64_t seconds);
    // As above when zoneAdjusted, the UTC fields otherwise.
    CTime(uint64_t seconds, bool zoneAdjusted);

    // Compare the date and time only: weekday and reserved play no part.
    bool operator==(const CTime& other) const;
    bool operator!=(const CTime& other) const;
    bool operator<(const CTime& other) const;
    bool operator>(const CTime& other) const;
    bool operator<=(const CTime& other) const;
    bool operator>=(const CTime& other) const;

    // Arithmetic on the calendar fields as they stand, without the zone adjustment.
    CTime operator+(int64_t seconds) const;
    CTime operator-(int64_t seconds) const;
    int64_t operator-(const CTime& other) const;
    CTime& operator+=(int64_t seconds);
    CTime& operator-=(int64_t seconds);

    // The UTC seconds of this local time: the inverse of the constructor from seconds.
    int64_t toSeconds() const;

    // out needs room for 4 * strlen(pattern) + 1 bytes; a null pattern gives the empty text.
    void format(char* out, const char* pattern, int flags) const;
    // Reads six numbers (date by the pattern's order, then hour, minute, second); on failure the
    // six fields become 0. A null text or pattern counts as "".
    bool parse(const char* text, const char* pattern);

    // Process-wide defaults for format and parse; set while no other thread formats or parses.
    static void setFormat(const char* pattern);
    static void setFormat(const DirerString& pattern);
    static DirerString getFormat();
    static char getSeparator();
    static bool isTwelveHour();
    static DateOrder getDateOrder();

    // Clocks.
    static CTime getCurrentTime();
    // Since the library was loaded, from the performance counter.
    static int64_t getElapsedMicroseconds();
    // Since the library was loaded; never smaller than a value returned before on any thread.
    static uint64_t getElapsedMilliseconds();
    // Since 1970-01-01 00:00:00 UTC.
    static uint64_t getUtcMilliseconds();
    static uint64_t getUtcSeconds();

    // Configured time zone, in seconds east of UTC, and daylight saving.
    static int getTimeZonefromTable(int index);
    static bool setTimeZone(int offsetSeconds);
    static bool setDST(bool on);
    static int getDST();
    // False until both the zone and daylight saving were set, and for a null out.
    static bool getZoneTime(ZoneTime* out);
    // Turns the runtime zone adjustment of the conversions off for good; returns 0.
    static int disableTimeZone();
    static int getZoneAdjustmentOffset();

    // Set the local clock through the replaceable hooks; false when the hook recorded a failure
    // (last error 0x1000000E or 0x1000000F) during the call. Never called: an empty hook, which
    // counts as a failure.
    static bool setCurrentTime(const CTime& time, int toleranceSeconds);
    static void setCurrentTimeNoResult(const CTime& time, int toleranceSeconds);
    static bool setCurrentTime(const SystemTime& time, int toleranceSeconds);
    // Return the hook in place before. With notifyListeners, setCurrentTime tells the listeners
    // itself after any hook but the default one, whatever the hook reported.
    static TimeHook setTimeHook(const TimeHook& hook);
    static TimeHook setTimeHook(const TimeHook& hook, bool notifyListeners);
    static SystemTimeHook setSystemTimeHook(const SystemTimeHook& hook);
    static SystemTimeHook setSystemTimeHook(const SystemTimeHook& hook, bool notifyListeners);
    // Listeners stay attached for the life of the process; attaching one twice calls it twice.
    static bool attachTimeListener(const TimeListener& listener);

    // The range a new system time is clamped to.
    static const CTime minSettableTime;
    static const CTime maxSettableTime;

    int32_t year;
    int32_t month;
    int32_t day;
    int32_t weekday;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t reserved;
};

} // namespace Direr
} // namespace Ormix

#endif
