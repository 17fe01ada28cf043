/*
 * Checks CTime's table of zone offsets, its process-wide zone settings and the adjustment it takes
 * from the C runtime's zone. The runtime's zone is steered through TZ by a scoped object, which
 * puts the earlier value back when it ends. Cases that need the settings still unset, or that
 * switch the adjustment off for good, are plain functions run in a child process, whose exit code
 * carries a failed expectation back to the parent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "OutputCapture.h"
#include "direr/direr3/Calendar.h"
#include "direr/direr3/Time.h"

using Ormix::Direr::CTime;

namespace {

// Sets the runtime's zone through the TZ environment for the length of a scope.
class RuntimeZone {
public:
    explicit RuntimeZone(const char* tz)
    {
        // getenv returns a pointer into the environment that set() is about to change, so the
        // value is copied into m_old first.
        const char* old = getenv("TZ");
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        set(tz);
    }
    // An empty value makes _putenv remove the variable, so a TZ that was absent is absent again.
    // Nested objects unwind from the innermost, which first brings back the zone of the enclosing
    // one.
    ~RuntimeZone() { set(m_hadOld ? m_old.c_str() : ""); }

private:
    static void set(const char* tz)
    {
        _putenv((std::string("TZ=") + tz).c_str());
        // Changing the variable alone does not update the runtime's zone data; _tzset reads TZ
        // again.
        _tzset();
    }

    bool m_hadOld;
    std::string m_old;
};

TEST(TimeZoneTable, OffsetsAndBadIndices)
{
    // Seconds east of UTC, by index.
    const std::vector<int> table = {
        0,      3600,   7200,   10800,  12600,  14400,  16200,  18000,  19800,  20700,  21600,  23400,
        25200,  28800,  32400,  34200,  36000,  39600,  43200,  46800,  -3600,  -7200,  -10800, -12600,
        -14400, -18000, -21600, -25200, -28800, -32400, -36000, -39600, -43200, -16200, 37800,  50400,
    };
    std::vector<int> read;
    std::string output;
    {
        TestSupport::StreamCapture capture(1);
        for (int index = 0; index < static_cast<int>(table.size()); ++index)
            read.push_back(CTime::getTimeZonefromTable(index));
        output = capture.text();
    }
    EXPECT_EQ(read, table);
    EXPECT_EQ(output, "") << "no valid index is reported";

    // The table's last index is 35, so 36 is the first one past it. A bad index gives 0, just as
    // the valid index 0 does, so only the printed message tells them apart.
    for (int index : {36, -1, 1000000}) {
        int offset;
        {
            TestSupport::StreamCapture capture(1);
            offset = CTime::getTimeZonefromTable(index);
            output = capture.text();
        }
        EXPECT_EQ(offset, 0) << index;
        const std::string message = "CTime::getTimeZonefromTable, zoneIndex error:" + std::to_string(index) + "\n";
        EXPECT_NE(output.find(message), std::string::npos) << index;
    }
}

// The zone settings are process-wide and cannot be unset: each case runs in a process of its own.
#define IN_FRESH_PROCESS(body)                                                                               \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            body;                                                                                            \
            exit(testing::Test::HasFailure() ? 1 : 0);                                                       \
        },                                                                                                   \
        testing::ExitedWithCode(0), "")

void zoneSettingsStartUnset()
{
    // Nonzero start values show whether a failed getZoneTime writes to the structure.
    Ormix::Direr::ZoneTime zone = {1, 2, 3};
    EXPECT_EQ(CTime::getDST(), -1);
    EXPECT_FALSE(CTime::getZoneTime(&zone));
    EXPECT_TRUE(CTime::setTimeZone(28800));
    EXPECT_FALSE(CTime::getZoneTime(&zone));
    EXPECT_EQ(zone.utcSeconds, 1u);  // untouched while unset
    EXPECT_TRUE(CTime::setDST(false));
    EXPECT_EQ(CTime::getDST(), 0);
    EXPECT_TRUE(CTime::getZoneTime(&zone));
    // Both settings are made by now, so the null pointer alone causes this failure.
    EXPECT_FALSE(CTime::getZoneTime(nullptr));
}

TEST(ZoneSettings, UnsetUntilBothAreMade)
{
    IN_FRESH_PROCESS(zoneSettingsStartUnset());
}

TEST(ZoneSettings, OffsetRange)
{
    EXPECT_TRUE(CTime::setTimeZone(-43200));
    EXPECT_TRUE(CTime::setTimeZone(50400));
    EXPECT_TRUE(CTime::setTimeZone(12345));  // need not be an offset of the table
    EXPECT_FALSE(CTime::setTimeZone(-43201));
    EXPECT_FALSE(CTime::setTimeZone(50401));
    Ormix::Direr::ZoneTime zone = {};
    CTime::setDST(false);
    ASSERT_TRUE(CTime::getZoneTime(&zone));
    // The two refused offsets left the last accepted one in place.
    EXPECT_EQ(zone.zoneOffsetSeconds, 12345);
}

TEST(ZoneSettings, ZoneTimeIsTheLocalClockLessTheOffset)
{
    for (bool dst : {false, true}) {
        SCOPED_TRACE(dst);
        ASSERT_TRUE(CTime::setTimeZone(28800));
        ASSERT_TRUE(CTime::setDST(dst));
        EXPECT_EQ(CTime::getDST(), dst ? 1 : 0);
        Ormix::Direr::ZoneTime zone = {};
        // The clock moves during the test, so the result is bracketed by a reading on either side.
        // With daylight saving the shift is 28800 + 3600 = 32400 seconds, yet zoneOffsetSeconds
        // stays 28800 and the extra hour shows only in dst.
        const int64_t before = Ormix::Direr::dateTimeToSeconds(CTime::getCurrentTime());
        ASSERT_TRUE(CTime::getZoneTime(&zone));
        const int64_t after = Ormix::Direr::dateTimeToSeconds(CTime::getCurrentTime());
        const int64_t shift = 28800 + (dst ? 3600 : 0);
        EXPECT_GE(static_cast<int64_t>(zone.utcSeconds), before - shift);
        EXPECT_LE(static_cast<int64_t>(zone.utcSeconds), after - shift);
        EXPECT_EQ(zone.zoneOffsetSeconds, 28800);
        EXPECT_EQ(zone.dst, dst ? 1 : 0);
    }
}

TEST(RuntimeZoneAdjustment, FollowsTheRuntimeOffset)
{
    // TZ counts hours west of UTC, so -8 lies east. The adjustment has the same sign: it is what
    // local time needs added to give UTC.
    const RuntimeZone eastOfUtc("CST-8");
    EXPECT_EQ(CTime::getZoneAdjustmentOffset(), -28800);
    const CTime local(0);
    EXPECT_EQ(local.hour, 8);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.toSeconds(), 0);
    EXPECT_EQ(CTime(0, false).hour, 0);
    EXPECT_EQ(CTime(946684800, true).toSeconds(), 946684800);
    const RuntimeZone westOfUtc("EST5");
    EXPECT_EQ(CTime::getZoneAdjustmentOffset(), 18000);
    // 86400 is midnight UTC on 2 January; five hours earlier is 19:00 on 1 January.
    EXPECT_EQ(CTime(86400).hour, 19);
    EXPECT_EQ(CTime(86400).day, 1);
}

void adjustmentStaysOffOnceDisabled()
{
    const RuntimeZone eastOfUtc("CST-8");
    EXPECT_EQ(CTime::disableTimeZone(), 0);
    EXPECT_EQ(CTime::getZoneAdjustmentOffset(), 0);
    EXPECT_EQ(Ormix::Direr::zoneAdjustmentOffset(), 0);
    EXPECT_EQ(CTime(0).hour, 0);
    // With the adjustment still on, 08:00 in this zone would give 0 instead of 28800.
    EXPECT_EQ(CTime(1970, 1, 1, 8, 0, 0).toSeconds(), 8 * 3600);
}

TEST(RuntimeZoneAdjustment, StaysOffOnceDisabled)
{
    IN_FRESH_PROCESS(adjustmentStaysOffOnceDisabled());
}

} // namespace
