#ifndef DIRER_DIRER3_DIRERSTRING_H
#define DIRER_DIRER3_DIRERSTRING_H

#include <memory>

#include <loki/flex/flex_string.h>
#include <loki/flex/allocatorstringstorage.h>
#include <loki/flex/smallstringopt.h>

namespace Ormix {
namespace Direr {

// Up to 31 characters live inside the object; longer texts go to the allocator storage.
typedef flex_string<char, std::char_traits<char>, std::allocator<char>,
                    SmallStringOpt<AllocatorStringStorage<char, std::allocator<char> >, 31> >
    DirerString;

} // namespace Direr
} // namespace Ormix

#endif
