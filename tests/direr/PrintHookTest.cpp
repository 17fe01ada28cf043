#include <vector>

#include "OutputCapture.h"

#include "HookRecorder.h"
#include "LogConfigFixture.h"

namespace {

using namespace Ormix::Direr;
using TestSupport::DebugOutputCapture;
using TestSupport::StreamCapture;

class PrintHooks : public LogConfigFixture {
protected:
    void SetUp() override
    {
        LogConfigFixture::SetUp();
        useBareHeader();
    }

    // A case that failed half-way may have left hooks attached whose objects lived on its stack: the
    // next line of a later case would call them.
    void TearDown() override
    {
        for (const PrintHook& hook : m_detachAtTheEnd)
            detachPrintHook(hook);
        LogConfigFixture::TearDown();
    }

    void detachAtTheEnd(const PrintHook& hook) { m_detachAtTheEnd.push_back(hook); }

    struct Outputs {
        std::string console;
        std::string debugger;
    };

    // What one info line leaves on standard output and the debugger.
    static Outputs logOnce(const char* text)
    {
        DebugOutputCapture debugger;
        Outputs seen;
        {
            StreamCapture out(1);
            logInfo("%s", text);
            seen.console = out.text();
        }
        seen.debugger = debugger.text();
        return seen;
    }

private:
    std::vector<PrintHook> m_detachAtTheEnd;
};

TEST_F(PrintHooks, PrimaryHookReplacesTheDefaultOutput)
{
    Outputs plain = logOnce("plain\n");
    EXPECT_EQ(plain.console, "[ ]plain\n");
    EXPECT_EQ(plain.debugger, "[ ]plain\n");

    HookRecorder primary(false);
    HookRecorder attached;
    EXPECT_EQ(setPrintHook(primary.hook()), 0);
    Outputs hooked = logOnce("hooked\n");
    EXPECT_EQ(hooked.console, "");
    EXPECT_EQ(hooked.debugger, "");
    EXPECT_EQ(primary.joined(), "[ ]hooked\n");
    EXPECT_EQ(attached.joined(), "[ ]hooked\n");

    EXPECT_EQ(setPrintHook(PrintHook()), 0);
    Outputs restored = logOnce("restored\n");
    EXPECT_EQ(restored.console, "[ ]restored\n");
    EXPECT_EQ(restored.debugger, "[ ]restored\n");
    EXPECT_EQ(primary.joined(), "[ ]hooked\n");
    EXPECT_EQ(attached.joined(), "[ ]hooked\n[ ]restored\n") << "attached hooks see lines either way";
}

TEST_F(PrintHooks, AttachRefusesEqualHooksAndDetachRemovesOne)
{
    setPrintHook(PrintHook::fromFunction(discardText));
    HookRecorder recorder(false);
    detachAtTheEnd(recorder.hook());
    EXPECT_TRUE(attachPrintHook(recorder.hook()));
    EXPECT_FALSE(attachPrintHook(recorder.hook()));
    logInfo("once\n");
    EXPECT_EQ(recorder.texts(), std::vector<std::string>{"[ ]once\n"});

    EXPECT_TRUE(detachPrintHook(recorder.hook()));
    EXPECT_FALSE(detachPrintHook(recorder.hook()));
    logInfo("gone\n");
    EXPECT_EQ(recorder.texts().size(), 1u);
}

TEST_F(PrintHooks, ContinuedLineReachesHooksWithoutHeader)
{
    setPrintHook(PrintHook::fromFunction(discardText));
    HookRecorder recorder;
    logInfo("first ");
    logError("second\n");
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"[ ]first ", "second\n"}));
}

// A hook that detaches itself and attaches the follower on its first call.
struct HandOver {
    HookRecorder follower{false};
    std::vector<std::string> seen;

    PrintHook hook() { return PrintHook::fromMember<&HandOver::onText>(this); }

    void onText(const char* text)
    {
        seen.emplace_back(text);
        EXPECT_TRUE(detachPrintHook(hook()));
        EXPECT_TRUE(attachPrintHook(follower.hook()));
    }
};

TEST_F(PrintHooks, ChangesMadeByAHookApplyFromTheNextText)
{
    setPrintHook(PrintHook::fromFunction(discardText));
    HandOver handOver;
    detachAtTheEnd(handOver.hook());
    detachAtTheEnd(handOver.follower.hook());
    ASSERT_TRUE(attachPrintHook(handOver.hook()));
    logInfo("one\n");
    logInfo("two\n");
    detachPrintHook(handOver.follower.hook());
    EXPECT_EQ(handOver.seen, std::vector<std::string>{"[ ]one\n"});
    EXPECT_EQ(handOver.follower.texts(), std::vector<std::string>{"[ ]two\n"});
}

// Hooks that note their name in one shared order as they are called.
struct NamedHook {
    const char* name;
    std::vector<std::string>* order;

    PrintHook hook() { return PrintHook::fromMember<&NamedHook::onText>(this); }
    void onText(const char*) { order->push_back(name); }
};

TEST_F(PrintHooks, PrimaryHookFirstThenAttachedHooksInTheirOrder)
{
    std::vector<std::string> order;
    NamedHook primary{"primary", &order};
    NamedHook hooks[] = {{"first", &order}, {"second", &order}, {"third", &order}};
    setPrintHook(primary.hook());
    for (NamedHook& hook : hooks) {
        detachAtTheEnd(hook.hook());
        ASSERT_TRUE(attachPrintHook(hook.hook()));
    }
    logInfo("line\n");
    for (NamedHook& hook : hooks)
        detachPrintHook(hook.hook());
    EXPECT_EQ(order, (std::vector<std::string>{"primary", "first", "second", "third"}));
}

int tagSeen;

struct TagReader {
    void onText(const char*) { tagSeen = getDelegateKind(); }
};

TEST_F(PrintHooks, TaggedAndEmptyHooks)
{
    TagReader reader;
    setPrintHook(PrintHook::fromTaggedMember<&TagReader::onText>(&reader, 4242));
    logInfo("tagged\n");
    EXPECT_EQ(tagSeen, 4242);

    // An attached empty delegate is held like any other but calls nothing.
    EXPECT_TRUE(attachPrintHook(PrintHook()));
    EXPECT_FALSE(attachPrintHook(PrintHook::fromFunction(nullptr)));
    logInfo("still fine\n");
    EXPECT_TRUE(detachPrintHook(PrintHook()));
}

TEST(BracketedName, WritesBracketsAndABlankWithoutNul)
{
    struct Case {
        const char* text;
        uint32_t maxChars;
        const char* written;
    };
    const Case cases[] = {{"", 8, "[] "}, {"ABCD", 2, "[AB] "}, {"ABCD", 4, "[ABCD] "}, {"ABCD", 100, "[ABCD] "},
                          {"ABCD", 0, "[] "}, {nullptr, 5, "[] "}};
    for (const Case& c : cases) {
        char out[16];
        memset(out, '#', sizeof(out));
        const int length = Ormix::Direr::formatBracketedName(c.text, out, c.maxChars);
        EXPECT_EQ(std::string(out, length), c.written);
        EXPECT_EQ(out[length], '#') << "no NUL after the blank";
    }
}

} // namespace
