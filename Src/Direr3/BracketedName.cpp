#include <cstring>

#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

int formatBracketedName(const char* text, char* out, uint32_t maxChars)
{
    if (out == nullptr)
        return 0;
    const size_t length = text != nullptr ? strlen(text) : 0;
    const size_t count = length < maxChars ? length : maxChars;
    out[0] = '[';
    if (count > 0)
        memcpy(out + 1, text, count);
    out[count + 1] = ']';
    out[count + 2] = ' ';
    return static_cast<int>(count + 3);
}

} // namespace Direr
} // namespace Ormix
