#ifndef DIRER_SRC_TIMEZONETABLE_H
#define DIRER_SRC_TIMEZONETABLE_H

#include <cstdint>

namespace Ormix {
namespace Direr {

struct TimeZoneEntry {
    uint32_t index;
    int32_t offsetSeconds; // east of UTC
    const char* name;
};

enum { timeZoneCount = 36 };

extern const TimeZoneEntry TimeZoneTable[timeZoneCount];

} // namespace Direr
} // namespace Ormix

#endif
