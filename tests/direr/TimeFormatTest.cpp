#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OutputCapture.h"
#include "direr/direr3/Time.h"

using Ormix::Direr::CTime;

namespace {

const char* const separatorMessage = "setFormat separator is invalid,set default separator: - \n";
const char* const dateOrderMessage = "setFormat dateFormat is invalid,set default separator: ymd \n";
const char* const notEnoughMessage = "CTime parser input information is not enough.\n";
const char* const hourTooLargeMessage = "CTime parser input hour format is not accord with real value format.\n";
const char* const unclearMessage = "12 hours time point is unclear.\n";

// The defaults are process-wide: every test leaves them as the library loads them.
class TimeFormat : public testing::Test {
protected:
    void TearDown() override { CTime::setFormat("yyyy-MM-dd HH:mm:ss"); }

    static std::string formatted(const CTime& time, const char* pattern, int flags)
    {
        std::vector<char> out(4 * strlen(pattern) + 1, 'x');
        time.format(out.data(), pattern, flags);
        return out.data();
    }
};

bool mentions(const std::string& output, const char* message)
{
    return output.find(message) != std::string::npos;
}

TEST_F(TimeFormat, LoadDefaults)
{
    EXPECT_STREQ(CTime::getFormat().c_str(), "yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(CTime::getSeparator(), '-');
    EXPECT_FALSE(CTime::isTwelveHour());
    EXPECT_EQ(CTime::getDateOrder(), Ormix::Direr::ymd);
}

TEST_F(TimeFormat, PatternsWithTheLoadDefaults)
{
    const CTime morning(2024, 3, 5, 7, 8, 9);
    const CTime evening(2024, 3, 5, 17, 8, 9);
    const CTime midnight(2000, 1, 1, 0, 5, 0);
    const CTime noon(2024, 12, 25, 12, 30, 45);
    struct Case {
        const CTime& time;
        const char* pattern;
        int flags;
        const char* expected;
    } const cases[] = {
        {morning, "yyyy-MM-dd HH:mm:ss", 0, "2024-03-05 07:08:09"},
        {evening, "yy/M/d h:m:s tt", 7, "24/3/5 5:8:9 PM"},
        {evening, "yy/M/d h:m:s tt", 0, "24-3-5 17:8:9"},  // 24-hour mode drops the blank before t
        {evening, "dd/MM/yyyy", 0, "2024-03-05"},          // the default order puts the year first
        {evening, "dd/MM/yyyy", 2, "05-03-2024"},
        {evening, "dd/MM/yyyy", 3, "05/03/2024"},
        {evening, "dd", 0, "05"},
        {evening, "MM/dd", 0, "03-05"},
        {evening, "yyyy-MM", 0, "2024-03"},
        {midnight, "yy", 0, "00"},
        {midnight, "hh:mm t", 4, "12:05 AM"},
        {noon, "h:mm tt", 4, "12:30 PM"},
        {noon, "M/d", 1, "12/25"},
        {morning, "H:m:s", 0, "7:8:9"},
        {morning, "HH 'at' Y-M-d", 0, "07 'a' Y-3-5"},  // only y, M and d are date letters
        {morning, "yyyy.MM.dd HH:mm:ss.sss", 1, "2024.03.05 07:08:09.09"},
        {morning, "yyyy-MM-dd-yyyy", 0, "2024-03-05-"},  // a fourth date run prints nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(c.time, c.pattern, c.flags), c.expected) << c.pattern << " flags " << c.flags;
}

TEST_F(TimeFormat, PatternsWithChangedDefaults)
{
    const CTime evening(2024, 3, 5, 17, 8, 9);
    CTime::setFormat("dd.MM.yyyy hh:mm tt");
    EXPECT_EQ(formatted(evening, "yyyy-MM-dd hh:mm tt", 0), "05.03.2024 05:08 PM");
    EXPECT_EQ(formatted(evening, "yyyy-MM-dd HH:mm tt", 4), "05.03.2024 17:08");
}

TEST_F(TimeFormat, SetFormatDerivesTheDefaults)
{
    struct Case {
        const char* pattern;
        char separator;
        bool twelveHour;
        Ormix::Direr::DateOrder order;
        bool separatorLogged;
        bool orderLogged;
    } const cases[] = {
        {"dd.MM.yyyy HH:mm:ss", '.', false, Ormix::Direr::dmy, false, false},
        {"yyyy-MM-dd HH:mm:ss.sss", '.', false, Ormix::Direr::ymd, false, false},
        {"MM/dd/yyyy hh:mm:ss tt", '/', true, Ormix::Direr::mdy, false, false},
        {"yyyy", '-', false, Ormix::Direr::ymd, true, true},
        {"HH:mm:ss", '-', false, Ormix::Direr::ymd, true, true},
        {"dd-yyyy-MM", '-', false, Ormix::Direr::ymd, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        CTime::setFormat(Ormix::Direr::DirerString("yyyy-MM-dd"));  // a known state apart from the case
        TestSupport::StreamCapture output(1);
        CTime::setFormat(c.pattern);
        const std::string text = output.text();
        EXPECT_STREQ(CTime::getFormat().c_str(), c.pattern);
        EXPECT_EQ(CTime::getSeparator(), c.separator);
        EXPECT_EQ(CTime::isTwelveHour(), c.twelveHour);
        EXPECT_EQ(CTime::getDateOrder(), c.order);
        EXPECT_EQ(mentions(text, separatorMessage), c.separatorLogged) << text;
        EXPECT_EQ(mentions(text, dateOrderMessage), c.orderLogged) << text;
    }
}

TEST_F(TimeFormat, NullPatternIsEmpty)
{
    TestSupport::StreamCapture output(1);
    CTime::setFormat(static_cast<const char*>(nullptr));
    const std::string text = output.text();
    EXPECT_STREQ(CTime::getFormat().c_str(), "");
    EXPECT_TRUE(mentions(text, separatorMessage)) << text;
    EXPECT_TRUE(mentions(text, dateOrderMessage)) << text;
}

TEST_F(TimeFormat, MissingBufferPatternAndInvalidOrder)
{
    TestSupport::StreamCapture output(1);
    CTime(2024, 3, 5, 0, 0, 0).format(nullptr, "yyyy", 0);
    EXPECT_EQ(formatted(CTime(2024, 3, 5, 0, 0, 0), "HH:mm", 2), "00:00");
    std::string nullPattern = "unchanged";
    CTime(2024, 3, 5, 0, 0, 0).format(&nullPattern[0], nullptr, 0);
    EXPECT_STREQ(nullPattern.c_str(), "");
    const std::string text = output.text();
    EXPECT_TRUE(mentions(text, "buf is NULL!!\n")) << text;
    EXPECT_TRUE(mentions(text, dateOrderMessage)) << text;
}

struct ParseCase {
    const char* text;
    const char* pattern;
    bool ok;
    int year, month, day, hour, minute, second;
    const char* message;
};

TEST_F(TimeFormat, Parse)
{
    const ParseCase cases[] = {
        {"2024-03-05 17:08:09", "yyyy-MM-dd HH:mm:ss", true, 2024, 3, 5, 17, 8, 9, nullptr},
        {"05/03/2024 05:08:09 PM", "dd/MM/yyyy hh:mm:ss tt", true, 2024, 3, 5, 17, 8, 9, nullptr},
        {"03/05/2024 12:08:09 PM", "MM/dd/yyyy hh:mm:ss tt", true, 2024, 3, 5, 12, 8, 9, nullptr},
        {"2024-03-05 12:30:00 AM", "yyyy-MM-dd hh:mm:ss", true, 2024, 3, 5, 0, 30, 0, nullptr},
        {" 2024-03-05 10:00:00", "yyyy-MM-dd HH:mm:ss", true, 2024, 3, 5, 10, 0, 0, nullptr},
        {"2024-03-05 10:00:00.250", "yyyy-MM-dd HH:mm:ss", true, 2024, 3, 5, 10, 0, 0, nullptr},
        {"24-03-05 10:00:00", "yy-MM-dd HH:mm:ss", true, 1970, 3, 5, 10, 0, 0, nullptr},
        {"2024-02-31 25:00:00", "yyyy-MM-dd HH:mm:ss", true, 2024, 2, 28, 23, 59, 59, nullptr},
        {"99999999999-1-1 0:0:0", "yyyy-MM-dd HH:mm:ss", true, 2106, 1, 1, 0, 0, 0, nullptr},
        {"2024-03-05", "yyyy-MM-dd HH:mm:ss", false, 0, 0, 0, 0, 0, 0, notEnoughMessage},
        {"", "yyyy-MM-dd HH:mm:ss", false, 0, 0, 0, 0, 0, 0, notEnoughMessage},
        {nullptr, "yyyy-MM-dd HH:mm:ss", false, 0, 0, 0, 0, 0, 0, notEnoughMessage},
        {"2024-03-05 13:30:00 PM", "yyyy-MM-dd hh:mm:ss", false, 0, 0, 0, 0, 0, 0, hourTooLargeMessage},
        {"2024-03-05 10:30:00", "yyyy-MM-dd hh:mm:ss", false, 0, 0, 0, 0, 0, 0, unclearMessage},
        {"2024-03-05 10:30:00 pm", "yyyy-MM-dd hh:mm:ss", false, 0, 0, 0, 0, 0, 0, unclearMessage},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << (c.text != nullptr ? c.text : "(null)") << "' with '" << c.pattern
                                        << "'");
        CTime time(2011, 11, 11, 11, 11, 11);
        TestSupport::StreamCapture output(1);
        EXPECT_EQ(time.parse(c.text, c.pattern), c.ok);
        const std::string text = output.text();
        EXPECT_EQ(time.year, c.year);
        EXPECT_EQ(time.month, c.month);
        EXPECT_EQ(time.day, c.day);
        EXPECT_EQ(time.hour, c.hour);
        EXPECT_EQ(time.minute, c.minute);
        EXPECT_EQ(time.second, c.second);
        if (c.ok) {
            EXPECT_EQ(time.weekday, CTime(c.year, c.month, c.day, 0, 0, 0).weekday);
            EXPECT_EQ(text, "");
        } else {
            EXPECT_EQ(time.weekday, 5);  // failure leaves weekday and reserved alone
            char expected[160];
            snprintf(expected, sizeof(expected), "this:%p %s", static_cast<void*>(&time), c.message);
            EXPECT_TRUE(mentions(text, expected)) << text;
        }
    }
}

TEST_F(TimeFormat, ParseWithoutADateOrderKeepsTheDate)
{
    CTime time(2011, 11, 11, 0, 0, 0);
    EXPECT_TRUE(time.parse("2024-03-05 10:20:30", "HH:mm:ss"));
    EXPECT_EQ(time.year * 10000 + time.month * 100 + time.day, 20111111);
    EXPECT_EQ(time.hour * 10000 + time.minute * 100 + time.second, 102030);
}

} // namespace
