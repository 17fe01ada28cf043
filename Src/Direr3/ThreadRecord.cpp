#include "ThreadRecord.h"

#include <cstring>

namespace Ormix {
namespace Direr {

void copyThreadName(char* target, const char* name)
{
    if (name == nullptr)
        name = "Nonamed";
    strncpy(target, name, threadNameSize - 1);
    target[threadNameSize - 1] = '\0';
}

bool deadlinePassed(uint64_t deadline, uint64_t now)
{
    return deadline != 0 && deadline < now;
}

} // namespace Direr
} // namespace Ormix
