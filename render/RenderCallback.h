#ifndef NORVAK_RENDER_RENDERCALLBACK_H
#define NORVAK_RENDER_RENDERCALLBACK_H

// The host's drawing hook, called once per drawn frame before it is shown, with a device context on
// the frame's picture (valid during the call only); its result is ignored and NULL means none.
// Its type is the host's, from the public header.
#include "Norvak.h"

#endif
