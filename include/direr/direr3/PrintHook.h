#ifndef DIRER_DIRER3_PRINTHOOK_H
#define DIRER_DIRER3_PRINTHOOK_H

#include "direr/direr3/Delegate.h"

namespace Ormix {
namespace Direr {

// Receives each text a log call produced: header and message at a line start, only the message
// when the call continues a line. Runs on the logging thread, possibly on several at once.
typedef CDelegate1<const char*> PrintHook;

// Replaces the debugger and console output with hook; an empty delegate brings them back. Returns 0.
int setPrintHook(const PrintHook& hook);

// Adds hook after the attached ones; false when an equal one is already attached.
bool attachPrintHook(const PrintHook& hook);
// Removes the first attached hook equal to hook; false when there is none.
bool detachPrintHook(const PrintHook& hook);

} // namespace Direr
} // namespace Ormix

#endif
