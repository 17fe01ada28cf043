// The zone offset in a process that has not called _tzset itself: the program holds only this test,
// so nothing else set the runtime's zone before the library's first read.
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "direr/direr3/Time.h"

namespace {

using Ormix::Direr::CTime;

int64_t secondsBetween(const CTime& a, const CTime& b)
{
    return llabs(a.toSeconds() - b.toSeconds());
}

TEST(FreshProcessZone, UtcSecondsAndTheLocalClockAgree)
{
    const CTime now = CTime::getCurrentTime();
    const uint64_t utc = CTime::getUtcSeconds();
    EXPECT_LE(secondsBetween(CTime(utc), now), 2) << "CTime(getUtcSeconds()) is " << CTime(utc).hour << ":"
                                                  << CTime(utc).minute << ", the local clock " << now.hour << ":"
                                                  << now.minute;
    EXPECT_LE(llabs(now.toSeconds() - static_cast<int64_t>(utc)), 2);
}

} // namespace
