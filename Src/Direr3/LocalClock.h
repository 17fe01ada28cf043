#ifndef DIRER_SRC_LOCALCLOCK_H
#define DIRER_SRC_LOCALCLOCK_H

#include <windows.h>

namespace Ormix {
namespace Direr {

// The platform call that sets the local clock (SetLocalTime unless replaced), so that the
// library's own paths around it can be exercised without touching the machine's clock.
typedef BOOL(WINAPI* LocalClockSetter)(const SYSTEMTIME* time);

// Returns the setter in place before.
LocalClockSetter replaceLocalClockSetter(LocalClockSetter setter);

} // namespace Direr
} // namespace Ormix

#endif
