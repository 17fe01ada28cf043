#include "direr/direr3/FileSystem.h"

namespace Ormix {
namespace Direr {

IFileSystem::~IFileSystem() = default;

int64_t IFileSystem::fdTransfer(int, uint64_t, uint32_t)
{
    return 0;
}

int IFileSystem::fseek64(void*, int64_t, int)
{
    return -1;
}

int64_t IFileSystem::ftell64(void*)
{
    return -1;
}

} // namespace Direr
} // namespace Ormix
