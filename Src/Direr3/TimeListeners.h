#ifndef DIRER_SRC_TIMELISTENERS_H
#define DIRER_SRC_TIMELISTENERS_H

#include <vector>

#include "direr/direr3/Time.h"

namespace Ormix {
namespace Direr {

// The attached listeners as they stand; copied under the list's lock so that no lock is held
// while a listener runs (a listener may attach others, told from the next setting on).
std::vector<TimeListener> copyTimeListeners();
// Each listener in order, with its own copy of time; empty listeners are skipped.
void callTimeListeners(const std::vector<TimeListener>& listeners, const CTime& time);

} // namespace Direr
} // namespace Ormix

#endif
