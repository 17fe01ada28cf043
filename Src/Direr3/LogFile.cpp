#include "LogStages.h"

namespace Ormix {
namespace Direr {

int writeLogFile(const char*, int, const CTime&)
{
    return -1;
}

} // namespace Direr
} // namespace Ormix
