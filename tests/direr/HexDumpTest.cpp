#include <cstdio>

#include "direr/direr3/HexDump.h"

#include "HookRecorder.h"
#include "LogConfigFixture.h"

namespace {

using namespace Ormix::Direr;

class HexDump : public LogConfigFixture {
protected:
    void SetUp() override
    {
        LogConfigFixture::SetUp();
        useBareHeader();
        logLevel = logLevelTrace;
        setPrintHook(PrintHook::fromFunction(discardText));
        for (int i = 0; i < static_cast<int>(sizeof(m_data)); ++i)
            m_data[i] = static_cast<unsigned char>('A' + i % 26);
    }

    static std::string address(const void* p)
    {
        char text[32];
        snprintf(text, sizeof(text), "%p", p);
        return text;
    }

    std::string line(int offset, const std::string& hex, const std::string& characters) const
    {
        return "[ ]" + address(m_data + offset) + ": " + hex + "  " + characters + "\n";
    }

    static std::string blanks(int columns) { return std::string(3 * columns, ' '); }

    static std::vector<std::string> linesOf(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end + 1 - start));
        return lines;
    }

    unsigned char m_data[1024];
};

TEST_F(HexDump, ShortDumpsArePaddedToFullWidth)
{
    const std::string hex16 = "41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 ";
    struct Case {
        int length;
        std::string expected;
    };
    const Case cases[] = {
        {0, ""},
        {-4, ""},
        {1, line(0, "41 " + blanks(15), "A")},
        {15, line(0, hex16.substr(0, 45) + blanks(1), "ABCDEFGHIJKLMNO")},
        {16, line(0, hex16, "ABCDEFGHIJKLMNOP")},
        {17, line(0, hex16, "ABCDEFGHIJKLMNOP") + line(16, "51 " + blanks(15), "Q")},
    };
    for (const Case& c : cases) {
        HookRecorder recorder;
        dumpHex(m_data, c.length);
        EXPECT_EQ(recorder.joined(), c.expected) << c.length << " bytes";
    }
}

TEST_F(HexDump, EachPieceIsItsOwnLogCall)
{
    HookRecorder recorder;
    dumpHex(m_data, 2);
    std::vector<std::string> expected = {"[ ]" + address(m_data) + ": ", "41 ", "42 "};
    expected.insert(expected.end(), 14, "   ");
    expected.insert(expected.end(), {"  ", "A", "B", "\n"});
    EXPECT_EQ(recorder.texts(), expected);
}

TEST_F(HexDump, OnlyBlankToLowercaseZShowAsCharacters)
{
    const unsigned char bytes[] = {0x1F, ' ', 'z', '{', 0x7F, 0x80, 0xFF, '0', '%'};
    HookRecorder recorder;
    dumpHex(bytes, sizeof(bytes));
    EXPECT_EQ(recorder.joined(),
              "[ ]" + address(bytes) + ": 1f 20 7a 7b 7f 80 ff 30 25 " + blanks(7) + "  . z....0%\n");
}

TEST_F(HexDump, HeaderOnlyLineAfterEveryThirtySecondLine)
{
    HookRecorder recorder;
    dumpHex(m_data, 1024);
    const std::vector<std::string> lines = linesOf(recorder.joined());
    ASSERT_EQ(lines.size(), 66u);
    int offset = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 32 || i == 65) {
            EXPECT_EQ(lines[i], "[ ]\n") << "line " << i;
            continue;
        }
        EXPECT_EQ(lines[i].substr(0, lines[i].find(' ', 3)), "[ ]" + address(m_data + offset) + ":") << "line " << i;
        offset += 16;
    }
}

TEST_F(HexDump, NothingBelowTraceLevel)
{
    logLevel = logLevelInfo;
    HookRecorder recorder;
    dumpHex(m_data, 64);
    EXPECT_TRUE(recorder.texts().empty());
}

} // namespace
