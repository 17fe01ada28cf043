#ifndef DIRER_DIRER3_UNLOAD_H
#define DIRER_DIRER3_UNLOAD_H

namespace Ormix {
namespace Direr {

// For a DLL that links the library and is unloaded while its host lives on: closes the log file
// and destroys the state that the library keeps alive for lines logged at process exit (its locks,
// its thread-local slot, its settings), which would otherwise outlive the module. Call it as the
// module's last act, after its static destructors; nothing may log or use the library afterwards,
// from any thread. Never at process exit, when other code may still log.
void releaseForUnload();

} // namespace Direr
} // namespace Ormix

#endif
