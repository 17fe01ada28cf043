#include "direr/direr3/Time.h"

#include <atomic>

#include "TimeZoneTable.h"
#include "direr/direr3/Calendar.h"
#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

const TimeZoneEntry TimeZoneTable[timeZoneCount] = {
    {0, 0, "GMT+00:00"},        {1, 3600, "GMT+01:00"},     {2, 7200, "GMT+02:00"},
    {3, 10800, "GMT+03:00"},    {4, 12600, "GMT+03:30"},    {5, 14400, "GMT+04:00"},
    {6, 16200, "GMT+04:30"},    {7, 18000, "GMT+05:00"},    {8, 19800, "GMT+05:30"},
    {9, 20700, "GMT+05:45"},    {10, 21600, "GMT+06:00"},   {11, 23400, "GMT+06:30"},
    {12, 25200, "GMT+07:00"},   {13, 28800, "GMT+08:00"},   {14, 32400, "GMT+09:00"},
    {15, 34200, "GMT+09:30"},   {16, 36000, "GMT+10:00"},   {17, 39600, "GMT+11:00"},
    {18, 43200, "GMT+12:00"},   {19, 46800, "GMT+13:00"},   {20, -3600, "GMT-01:00"},
    {21, -7200, "GMT-02:00"},   {22, -10800, "GMT-03:00"},  {23, -12600, "GMT-03:30"},
    {24, -14400, "GMT-04:00"},  {25, -18000, "GMT-05:00"},  {26, -21600, "GMT-06:00"},
    {27, -25200, "GMT-07:00"},  {28, -28800, "GMT-08:00"},  {29, -32400, "GMT-09:00"},
    {30, -36000, "GMT-10:00"},  {31, -39600, "GMT-11:00"},  {32, -43200, "GMT-12:00"},
    {33, -16200, "GMT-4:30"},   {34, 37800, "GMT+10:30"},   {35, 50400, "GMT+14:00"},
};

namespace {

const int zoneOffsetNotSet = 0x0FFFFFFF;
const int dstNotSet = -1;
const int lowestZoneOffset = -43200;
const int highestZoneOffset = 50400;

std::atomic<int> zoneOffsetSetting{zoneOffsetNotSet};
std::atomic<int> dstSetting{dstNotSet};

} // namespace

int CTime::getTimeZonefromTable(int index)
{
    if (index < 0 || index >= timeZoneCount) {
        logError("CTime::getTimeZonefromTable, zoneIndex error:%d\n", index);
        return 0;
    }
    return TimeZoneTable[index].offsetSeconds;
}

bool CTime::setTimeZone(int offsetSeconds)
{
    if (offsetSeconds < lowestZoneOffset || offsetSeconds > highestZoneOffset)
        return false;
    zoneOffsetSetting.store(offsetSeconds, std::memory_order_relaxed);
    return true;
}

bool CTime::setDST(bool on)
{
    dstSetting.store(on ? 1 : 0, std::memory_order_relaxed);
    return true;
}

int CTime::getDST()
{
    return dstSetting.load(std::memory_order_relaxed);
}

bool CTime::getZoneTime(ZoneTime* out)
{
    const int offset = zoneOffsetSetting.load(std::memory_order_relaxed);
    const int dst = dstSetting.load(std::memory_order_relaxed);
    if (out == nullptr || offset == zoneOffsetNotSet || dst == dstNotSet)
        return false;
    const int64_t local = dateTimeToSeconds(getCurrentTime());
    out->utcSeconds = static_cast<uint64_t>(local - offset - (dst == 1 ? 3600 : 0));
    out->zoneOffsetSeconds = offset;
    out->dst = dst;
    return true;
}

int CTime::disableTimeZone()
{
    disableZoneAdjustment();
    return 0;
}

int CTime::getZoneAdjustmentOffset()
{
    return zoneAdjustmentOffset();
}

} // namespace Direr
} // namespace Ormix
