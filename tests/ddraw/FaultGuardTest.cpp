#include <gtest/gtest.h>

#include "GuardedBuffer.h"
#include "render/ddraw/FaultGuard.h"

namespace {

struct Probe {
    const volatile uint8_t* read;
    int reached;
};

void ReadThrough(void* context)
{
    Probe* probe = static_cast<Probe*>(context);
    (void)*probe->read;
    probe->reached = 1;
}

// A fault ends the body at once and fails only that call: the guard works again afterwards, on
// good and bad bodies alike.
TEST(FaultGuardTest, AFaultEndsOnlyTheGuardedCall)
{
    const GuardedBuffer noAccess(0);
    const uint8_t readable = 7;
    struct Case {
        const uint8_t* read;
        bool completes;
    };
    const Case cases[] = {{&readable, true}, {noAccess.data(), false}, {noAccess.data(), false},
                          {&readable, true}};
    for (const Case& c : cases) {
        Probe probe = {c.read, 0};
        EXPECT_EQ(c.completes, RunFaultGuarded(ReadThrough, &probe));
        EXPECT_EQ(c.completes ? 1 : 0, probe.reached);
    }
}

} // namespace
