#ifndef DIRER_SRC_LOADRATIOSTEP_H
#define DIRER_SRC_LOADRATIOSTEP_H

#include "direr/direr3/ThreadLoadingController.h"

namespace Ormix {
namespace Direr {

// One tick of a ratio: counter A advances while it lags its share of the cycle, else counter B
// (ties go to B); both restart when the cycle of shareA + shareB ticks is complete.
void advanceLoadRatio(LoadRatio& ratio);

} // namespace Direr
} // namespace Ormix

#endif
