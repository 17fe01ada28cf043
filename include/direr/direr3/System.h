#ifndef DIRER_DIRER3_SYSTEM_H
#define DIRER_DIRER3_SYSTEM_H

#include <cstdint>

namespace Ormix {
namespace Direr {

// Report a failed internal check on standard error and end the process.
[[noreturn]] void assertFailed(const char* expression, const char* function, const char* file, long line);
[[noreturn]] void assertFailedWithMessage(const char* expression, const char* message, const char* function,
                                          const char* file, long line);

uint64_t getProcessId();

// Index of the highest set bit, 0 for 0.
int highestBitIndex(uint32_t value);

} // namespace Direr
} // namespace Ormix

// Logs "custom_abort" and ends the process.
[[noreturn]] void custom_abort();

// Runs a command line (no command interpreter) and waits for it: 1 for NULL (commands can be run),
// 0 once the started program has ended, whatever its exit code, -1 when refused or not started.
int systemCall(const char* command);

#endif
