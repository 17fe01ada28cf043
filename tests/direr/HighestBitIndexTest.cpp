#include <gtest/gtest.h>

#include "direr/direr3/System.h"

namespace {

struct BitCase {
    uint32_t value;
    int index;
};

TEST(HighestBitIndex, FloorOfBaseTwoLogarithm)
{
    const BitCase cases[] = {{0, 0}, {1, 0}, {3, 1}, {0x80000000u, 31}, {0xFFFFFFFFu, 31}, {0x10000u, 16}, {0xFFu, 7}};
    for (const BitCase& c : cases)
        EXPECT_EQ(Ormix::Direr::highestBitIndex(c.value), c.index) << c.value;
}

} // namespace
