/*
 * Checks that the last-error code belongs to the thread that stored it, reads as zero on a new
 * thread and is not cleared by reading.
 */
#include <gtest/gtest.h>

#include <thread>

#include "direr/direr3/LastError.h"

namespace {

using Ormix::Direr::getLastError;
using Ormix::Direr::setLastError;

int lastErrorOfNewThread()
{
    // Starts at a value no test expects, so a zero result shows the new thread really stored its
    // reading; join() completes that store before seen is returned.
    int seen = -1;
    std::thread([&seen] { seen = getLastError(); }).join();
    return seen;
}

TEST(LastError, NewThreadStartsAtZeroWhateverOthersStored)
{
    setLastError(Ormix::Direr::lastErrorSetTimeRefused);
    EXPECT_EQ(lastErrorOfNewThread(), 0);
    std::thread([] { setLastError(77); }).join();
    EXPECT_EQ(getLastError(), Ormix::Direr::lastErrorSetTimeRefused);
    EXPECT_EQ(lastErrorOfNewThread(), 0);
    setLastError(0);
}

TEST(LastError, CodeStaysUntilReplaced)
{
    const int codes[] = {Ormix::Direr::lastErrorSetTimeRefused, Ormix::Direr::lastErrorSetTimeFailed, -5,
                         INT32_MIN, INT32_MAX, 0};
    for (int code : codes) {
        setLastError(code);
        EXPECT_EQ(getLastError(), code);
        EXPECT_EQ(getLastError(), code) << "reading must not clear the code";
    }
}

} // namespace
