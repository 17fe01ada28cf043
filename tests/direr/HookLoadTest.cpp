#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "HookRecorder.h"
#include "LogConfigFixture.h"

namespace {

using namespace Ormix::Direr;

enum { loggingThreads = 8, linesPerThread = 20000 };

// Counts each "[ ]t<thread> n<line>\n" it receives; anything else is a broken text.
class LineCounter {
public:
    LineCounter() : m_seen(new std::atomic<int>[loggingThreads * linesPerThread]()) {}

    PrintHook hook() { return PrintHook::fromMember<&LineCounter::onText>(this); }

    void onText(const char* text)
    {
        int thread = -1;
        int line = -1;
        int consumed = 0;
        if (sscanf(text, "[ ]t%d n%d\n%n", &thread, &line, &consumed) != 2 || text[consumed] != '\0' ||
            text[consumed - 1] != '\n' || thread < 0 || thread >= loggingThreads || line < 0 ||
            line >= linesPerThread) {
            m_broken.fetch_add(1);
            return;
        }
        m_seen[thread * linesPerThread + line].fetch_add(1);
    }

    int broken() const { return m_broken.load(); }

    // Lines seen other than exactly once.
    int miscounted() const
    {
        int wrong = 0;
        for (int i = 0; i < loggingThreads * linesPerThread; ++i)
            wrong += m_seen[i].load() != 1;
        return wrong;
    }

private:
    std::unique_ptr<std::atomic<int>[]> m_seen;
    std::atomic<int> m_broken{0};
};

void otherDiscard(const char*) {}

void command(const char* a, const char* b, const char* c = nullptr)
{
    const char* argv[] = {a, b, c};
    setLogFilter(c != nullptr ? 3 : 2, const_cast<char**>(argv));
}

using HookLoad = LogConfigFixture;

TEST_F(HookLoad, EveryLineReachesTheHookOnceWhileHooksAndSettingsChange)
{
    useBareHeader();
    setPrintHook(PrintHook::fromFunction(discardText));
    command("-logmodulestatistics", "on");
    const ModuleStatistics before = getModuleStatistics();
    const uint64_t startCount = before.count("LOADMOD") != 0 ? before.at("LOADMOD") : 0;

    LineCounter counter;
    ASSERT_TRUE(attachPrintHook(counter.hook()));
    std::atomic<bool> done{false};
    std::thread churn([&] {
        HookRecorder passer(false);
        for (int round = 0; !done.load(); ++round) {
            attachPrintHook(passer.hook());
            setPrintHook(PrintHook::fromFunction(round % 2 != 0 ? discardText : otherDiscard));
            command("-logmodule", "OTHER", round % 2 != 0 ? "on" : "off");
            command("-logsize", round % 2 != 0 ? "64" : "128");
            detachPrintHook(passer.hook());
        }
    });

    std::atomic<uint64_t> bytes{0};
    std::vector<std::thread> loggers;
    for (int t = 0; t < loggingThreads; ++t) {
        loggers.emplace_back([t, &bytes] {
            uint64_t mine = 0;
            for (int n = 0; n < linesPerThread; ++n)
                mine += static_cast<uint64_t>(logModule(logLevelInfo, "LOADMOD", "t%d n%d\n", t, n));
            bytes.fetch_add(mine);
        });
    }
    for (std::thread& logger : loggers)
        logger.join();
    done = true;
    churn.join();
    detachPrintHook(counter.hook());

    EXPECT_EQ(counter.broken(), 0);
    EXPECT_EQ(counter.miscounted(), 0);
    EXPECT_EQ(getModuleStatistics().at("LOADMOD") - startCount, bytes.load());
}

} // namespace
