#include "direr/direr3/LogConfig.h"

#include <cstddef>

#include "LogSettings.h"
#include "PrintInternal.h"

namespace Ormix {
namespace Direr {

namespace {

unsigned char* storedBytes()
{
    return reinterpret_cast<unsigned char*>(&storedPrintOptions);
}

} // namespace

void setPrintOptionFlag(size_t index, bool on)
{
    storeOption(storedBytes()[index], on ? 1 : 0);
    storeOption(getPrintOption()->flags[index], on ? 1 : 0);
}

// Byte by byte, so a logging thread reading one flag never sees a torn value.
void setPrintOptions(const PrintOptions& options)
{
    const unsigned char* source = reinterpret_cast<const unsigned char*>(&options);
    for (size_t i = 0; i < sizeof(PrintOptions); ++i)
        storeOption(storedBytes()[i], source[i]);
    PrintOptionBlock* block = getPrintOption();
    for (size_t i = 0; i < printOptionFlagCount; ++i)
        storeOption(block->flags[i], source[i]);
}

int getPrintOptions(PrintOptions& options)
{
    unsigned char* target = reinterpret_cast<unsigned char*>(&options);
    for (size_t i = 0; i < sizeof(PrintOptions); ++i)
        target[i] = loadOption(storedBytes()[i]);
    return 0;
}

} // namespace Direr
} // namespace Ormix
