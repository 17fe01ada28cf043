#include "LoadRatioStep.h"

namespace Ormix {
namespace Direr {

void advanceLoadRatio(LoadRatio& ratio)
{
    // 64-bit products stay exact for every share and counter value.
    const uint64_t aheadA = static_cast<uint64_t>(ratio.shareA) * ratio.countB;
    const uint64_t aheadB = static_cast<uint64_t>(ratio.shareB) * ratio.countA;
    if (aheadA > aheadB)
        ++ratio.countA;
    else
        ++ratio.countB;
    if (ratio.countA == ratio.shareA && ratio.countB == ratio.shareB) {
        ratio.countA = 0;
        ratio.countB = 0;
    }
}

} // namespace Direr
} // namespace Ormix
