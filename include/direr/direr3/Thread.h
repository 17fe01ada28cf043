#ifndef DIRER_DIRER3_THREAD_H
#define DIRER_DIRER3_THREAD_H

#include <cstdint>

namespace Ormix {
namespace Direr {

class CThread {
public:
    // The calling thread's system id; needs no CThread object.
    static uint32_t queryCurrentThreadId();
};

} // namespace Direr
} // namespace Ormix

#endif
