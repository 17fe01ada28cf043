#include <cctype>
#include <cstdio>
#include <string>

#include <windows.h>

#include "LoggerFixture.h"

namespace {

using namespace Ormix::Direr;

class PrintHeader : public LoggerFixture {
protected:
    std::string header(int level, const char* module, const char* file, int line, const char* version,
                       const char* function = "")
    {
        char buffer[8192] = {};
        int length = formatLogHeader(buffer, 8191, level, module, file, function, line, version, &m_stamp);
        EXPECT_EQ(length, static_cast<int>(strlen(buffer)));
        return std::string(buffer, length > 0 ? length : 0);
    }

    std::string date() const
    {
        return format("%04u-%02u-%02uT", m_stamp.year, m_stamp.month, m_stamp.day);
    }

    std::string time(bool milliseconds = false) const
    {
        if (milliseconds)
            return format("%02u:%02u:%02u.%03u ", m_stamp.hour, m_stamp.minute, m_stamp.second,
                          m_stamp.millisecond);
        return format("%02u:%02u:%02u ", m_stamp.hour, m_stamp.minute, m_stamp.second);
    }

    static std::string tid() { return std::to_string(GetCurrentThreadId()); }

    // A header written between two readings of the local clock within the first tenth of one second,
    // so that its time is that second's and its milliseconds have fewer than three significant digits.
    std::string headerInTheFirstTenthOfASecond(SYSTEMTIME& before, SYSTEMTIME& after)
    {
        for (;;) {
            GetLocalTime(&before);
            if (before.wMilliseconds >= 100) {
                Sleep(1000 - before.wMilliseconds);
                continue;
            }
            const std::string text = header(4, "M", "F", 1, "");
            GetLocalTime(&after);
            if (after.wSecond == before.wSecond && after.wMilliseconds < 100)
                return text;
        }
    }

    static std::string format(const char* pattern, unsigned a, unsigned b, unsigned c, unsigned d = 0)
    {
        char text[64];
        snprintf(text, sizeof(text), pattern, a, b, c, d);
        return text;
    }

    SystemTime m_stamp{};
};

TEST_F(PrintHeader, LibraryEntryOptions)
{
    for (int option : {optHideThreadId, optHideVersion, optShowDate, optShowMilliseconds})
        setOption(option, 1);
    const std::string text = header(2, "ZEPHRASDK", "D3DX11Render", 669, "");
    EXPECT_EQ(text, "[" + date() + time(true) + "error ZEPHRASDK D3DX11Render:669]");
}

// The stamp that the header routine hands back cannot show a wrong date or time: the header is read
// against the clock itself.
TEST_F(PrintHeader, DateAndTimeComeFromTheLocalClock)
{
    const struct {
        bool date;
        bool milliseconds;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "date " << c.date << " milliseconds " << c.milliseconds);
        setOption(optShowDate, c.date);
        setOption(optShowMilliseconds, c.milliseconds);
        SYSTEMTIME before, after;
        const std::string text = headerInTheFirstTenthOfASecond(before, after);
        std::string clock = "[";
        if (c.date)
            clock += format("%04u-%02u-%02uT", before.wYear, before.wMonth, before.wDay);
        clock += format("%02u:%02u:%02u", before.wHour, before.wMinute, before.wSecond);
        ASSERT_EQ(text.substr(0, clock.size()), clock) << text;
        std::string rest = text.substr(clock.size());
        if (c.milliseconds) {
            ASSERT_TRUE(rest.size() > 4 && rest[0] == '.' && isdigit(rest[1]) && isdigit(rest[2]) &&
                        isdigit(rest[3]))
                << "three millisecond digits in " << text;
            const unsigned millisecond = std::stoul(rest.substr(1, 3));
            EXPECT_GE(millisecond, before.wMilliseconds) << text;
            EXPECT_LE(millisecond, after.wMilliseconds) << text;
            rest = rest.substr(4);
        }
        EXPECT_EQ(rest, " info M " + tid() + " F:1]");
    }
}

TEST_F(PrintHeader, AllFlagsClearForALevelWrapper)
{
    const std::string text = header(2, "Unknown", "Unknown", 0, "");
    EXPECT_EQ(text, "[" + time() + "error Unknown " + tid() + " Unknown:0]");
}

TEST_F(PrintHeader, TaggedFormat)
{
    setOption(optTaggedFormat, 1);
    const std::string text = header(3, "ZEPHRASDK", "D3DX11Render", 232, "Unknown");
    EXPECT_EQ(text, "[|T: " + time() + "L:warn |[ZEPHRASDK] [ver:Unknown] tid:" + tid() + " F:D3DX11Render|l:232|m:]");
}

TEST_F(PrintHeader, ShowFunction)
{
    setOption(optShowFunction, 1);
    const std::string text = header(2, "ZEPHRASDK", "D3DX11Render", 669, "Unknown", "CD3D11Render::AddWindow");
    EXPECT_EQ(text, "[" + time() + "error ZEPHRASDK " + tid() + " D3DX11Render:669 CD3D11Render::AddWindow]");
}

TEST_F(PrintHeader, HiddenTimeWithDate)
{
    setOption(optHideTime, 1);
    setOption(optShowDate, 1);
    const std::string text = header(4, "M", "F", 1, "");
    EXPECT_EQ(text, "[" + date() + " info M " + tid() + " F:1]");
}

struct VersionCase {
    const char* version;
    bool hideVersion;
    bool hideModule;
    bool tagged;
    const char* afterLevel; // what stands between the level name and the thread id
};

TEST_F(PrintHeader, VersionPiece)
{
    const VersionCase cases[] = {
        {"Unknown", false, false, false, "M "},
        {"", false, false, false, "M "},
        {nullptr, false, false, false, "M "},
        {"1.2", false, false, false, "M:1.2 "},
        {"Unknown2", false, false, false, "M:Unknown2 "},
        {"1.2", true, false, false, "M "},
        {"1.2", true, true, false, ""},
        {"Unknown", false, true, false, " "},
        {"1.2", false, true, false, ":1.2 "},
    };
    for (const VersionCase& c : cases) {
        setOption(optHideVersion, c.hideVersion);
        setOption(optHideModule, c.hideModule);
        const std::string text = header(4, "M", "F", 1, c.version);
        EXPECT_EQ(text, "[" + time() + "info " + c.afterLevel + tid() + " F:1]")
            << (c.version ? c.version : "(null)") << " hideVersion " << c.hideVersion << " hideModule "
            << c.hideModule;
    }
}

TEST_F(PrintHeader, TaggedFormatWithHiddenVersionHasNoVersionPiece)
{
    setOption(optTaggedFormat, 1);
    setOption(optHideVersion, 1);
    const std::string text = header(4, "M", "F", 1, "Unknown");
    EXPECT_EQ(text, "[|T: " + time() + "L:info |[M] tid:" + tid() + " F:F|l:1|m:]");
}

TEST_F(PrintHeader, ContinuedLineWritesNothingButFillsTheStamp)
{
    atLineStart = 0;
    EXPECT_EQ(header(4, "M", "F", 1, ""), "");
    EXPECT_NE(m_stamp.year, 0u);
    EXPECT_GE(m_stamp.month, 1u);
}

TEST_F(PrintHeader, LevelsOutsideTheTablesUseTheNearestRow)
{
    const std::string negative = header(-3, "M", "F", 1, "");
    EXPECT_EQ(negative, "[" + time() + "M " + tid() + " F:1]");
    const std::string high = header(99, "M", "F", 1, "");
    EXPECT_EQ(high, "[" + time() + "debug M " + tid() + " F:1]");
}

TEST_F(PrintHeader, NothingIsWrittenPastTheRoom)
{
    char buffer[32];
    memset(buffer, 'x', sizeof(buffer));
    int length = formatLogHeader(buffer, 20, 4, "AVeryLongModuleNameIndeed", "F", "", 1, "", nullptr);
    EXPECT_EQ(length, 19);
    EXPECT_EQ(buffer[19], '\0');
    EXPECT_EQ(buffer[20], 'x');
}

struct OffsetCase {
    const char* path;
    int offset;
};

TEST(FileNameOffset, IndexAfterTheLastBackslash)
{
    const OffsetCase cases[] = {
        {"a\\b", 2}, {".\\Src\\Direr3\\Thread", 13}, {"plain", -1}, {"dir\\", -1}, {"", -1}, {"a/b/c", -1},
    };
    for (const OffsetCase& c : cases)
        EXPECT_EQ(fileNameOffset(c.path), c.offset) << c.path;
}

} // namespace
