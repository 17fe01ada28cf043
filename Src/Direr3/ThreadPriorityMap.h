#ifndef DIRER_SRC_THREADPRIORITYMAP_H
#define DIRER_SRC_THREADPRIORITYMAP_H

namespace Ormix {
namespace Direr {

// The Windows thread priority (-15, -2, -1, 0, 1, 2 or 15) for a thread's policy and priority.
int windowsThreadPriority(int policy, int priority);

} // namespace Direr
} // namespace Ormix

#endif
