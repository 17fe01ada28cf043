#ifndef DIRER_DIRER3_TIME_H
#define DIRER_DIRER3_TIME_H

#include <cstdint>

namespace Ormix {
namespace Direr {

// Calendar time: eight signed 32-bit fields, copied by value.
class CTime {
public:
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
