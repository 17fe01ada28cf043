#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "direr/direr3/ErrorMessage.h"

namespace {

using Ormix::Direr::DirerString;
using Ormix::Direr::getErrorMessage;
using Ormix::Direr::getErrorMessageString;
using Ormix::Direr::setErrorMessage;

// The table lives for the whole process: each test uses codes of its own.

TEST(ErrorMessage, UnknownCodeGivesEmptyTextNotNull)
{
    const char* text = getErrorMessage(-1001);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(getErrorMessageString(-1001).empty());
}

TEST(ErrorMessage, SetReplaceAndClearLeaveOtherCodesAlone)
{
    setErrorMessage(1100, "first");
    setErrorMessage(1101, "neighbour");
    setErrorMessage(1099, DirerString("below"));
    EXPECT_STREQ(getErrorMessage(1100), "first");

    setErrorMessage(1100, DirerString("second"));
    EXPECT_STREQ(getErrorMessage(1100), "second");

    setErrorMessage(1100, static_cast<const char*>(nullptr));
    ASSERT_NE(getErrorMessage(1100), nullptr);
    EXPECT_STREQ(getErrorMessage(1100), "");

    // Each code answers with its own text only: never with the next registered code's.
    const struct {
        int code;
        const char* text;
    } lookups[] = {{1098, ""}, {1099, "below"}, {1100, ""}, {1101, "neighbour"}, {1102, ""}};
    for (const auto& c : lookups) {
        EXPECT_STREQ(getErrorMessage(c.code), c.text) << c.code;
        EXPECT_STREQ(getErrorMessageString(c.code).c_str(), c.text) << c.code;
    }
}

TEST(ErrorMessage, LongTextComesBackWhole)
{
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    ASSERT_EQ(text.size(), 40u);
    setErrorMessage(1200, text.c_str());
    EXPECT_EQ(std::string(getErrorMessageString(1200).c_str()), text);
    setErrorMessage(1201, DirerString(text.c_str()));
    EXPECT_EQ(std::string(getErrorMessageString(1201).c_str()), text);
}

TEST(ErrorMessage, ConcurrentSetAndCopyOfOneCodeSeeOnlyWholeTexts)
{
    const int code = 1300;
    const std::string texts[] = {std::string(60, 'a'), std::string(45, 'b') + "tail of the second text"};
    setErrorMessage(code, texts[0].c_str());

    std::atomic<bool> stop(false);
    std::atomic<int> torn(0);
    std::vector<std::thread> threads;
    for (int writer = 0; writer < 2; ++writer)
        threads.emplace_back([&, writer] {
            for (int i = 0; i < 20000; ++i)
                setErrorMessage(code, texts[(i + writer) % 2].c_str());
        });
    for (int reader = 0; reader < 3; ++reader)
        threads.emplace_back([&] {
            while (!stop.load()) {
                const std::string seen = getErrorMessageString(code).c_str();
                if (seen != texts[0] && seen != texts[1])
                    ++torn;
            }
        });
    threads[0].join();
    threads[1].join();
    stop = true;
    for (size_t i = 2; i < threads.size(); ++i)
        threads[i].join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
