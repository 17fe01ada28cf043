#ifndef DIRER_DIRER3_TIMESETTING_H
#define DIRER_DIRER3_TIMESETTING_H

#include "direr/direr3/Print.h"
#include "direr/direr3/Time.h"

namespace Ormix {
namespace Direr {

// Calls every attached listener with its own copy of time.
void notifyTimeListeners(const CTime& time);

// The default set-time hooks: clamp to the settable range, leave a clock alone that is within the
// tolerance (a tolerance of 0 or less never holds back), set the local clock and tell the
// listeners the time set. A refused change records last error 0x1000000E and tells no listener.
void applyLocalTime(const CTime& time, int toleranceSeconds);
// As above; the clock also gets the milliseconds of time.
void applyLocalSystemTime(const SystemTime& time, int toleranceSeconds);

} // namespace Direr
} // namespace Ormix

#endif
