#ifndef DIRER_SRC_TABLEDECISIONHOOK_H
#define DIRER_SRC_TABLEDECISIONHOOK_H

namespace Ormix {
namespace Direr {

// Called by the loading controller once it has decided from its table whether its thread should run,
// before it starts or stops it, so that a test can hold one decision while another one is made.
typedef void (*TableDecisionHook)(bool tableHasEntries);

// Returns the hook in place before; none is in place at load.
TableDecisionHook replaceTableDecisionHook(TableDecisionHook hook);

} // namespace Direr
} // namespace Ormix

#endif
