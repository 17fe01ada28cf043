#include "LogStages.h"
#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

void dispatchLogLine(int level, const char* line)
{
    defaultPrintOutput(level, line);
}

} // namespace Direr
} // namespace Ormix
