#ifndef DIRER_DIRER3_LASTERROR_H
#define DIRER_DIRER3_LASTERROR_H

namespace Ormix {
namespace Direr {

// Codes the library itself knows; 0 means no error.
enum LastErrorCode {
    lastErrorNone = 0,
    // The operating system refused the new local time.
    lastErrorSetTimeRefused = 0x1000000E,
    // Also read as a failed clock change; only a caller of setLastError stores it.
    lastErrorSetTimeFailed = 0x1000000F,
};

// The calling thread's last error code: 0 until the thread stores one. Never seen by other threads.
int getLastError();
void setLastError(int code);

} // namespace Direr
} // namespace Ormix

#endif
