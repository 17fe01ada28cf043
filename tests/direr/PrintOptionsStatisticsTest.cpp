#include "HookRecorder.h"
#include "LogConfigFixture.h"
#include "ModuleStatistics.h"

namespace {

using namespace Ormix::Direr;

using PrintOptionsRecord = LogConfigFixture;

TEST_F(PrintOptionsRecord, AllBytesAreKeptAndTheFlagsApplied)
{
    PrintOptions given{};
    given.hideModule = 1;
    given.noLogFile = 3;
    given.reserved[20 - printOptionFlagCount] = 7;
    given.reserved[18] = 0xFF;
    setPrintOptions(given);

    PrintOptions back;
    memset(&back, 0xAA, sizeof(back));
    EXPECT_EQ(getPrintOptions(back), 0);
    EXPECT_EQ(memcmp(&back, &given, sizeof(back)), 0);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&back)[20], 7);
    EXPECT_EQ(memcmp(getPrintOption()->flags, &given, printOptionFlagCount), 0);

    const char* argv[] = {"-logtime", "off"};
    setLogFilter(2, const_cast<char**>(argv));
    EXPECT_EQ(getPrintOptions(back), 0);
    EXPECT_EQ(back.hideTime, 1) << "commands write the stored record too";
    EXPECT_EQ(back.reserved[18], 0xFF);
}

class Statistics : public LogConfigFixture {
protected:
    static uint64_t countOf(const char* module)
    {
        ModuleStatistics counts = getModuleStatistics();
        ModuleStatistics::const_iterator entry = counts.find(module);
        return entry == counts.end() ? 0 : entry->second;
    }

    static void statistics(const char* value)
    {
        const char* argv[] = {"-logmodulestatistics", value};
        setLogFilter(2, const_cast<char**>(argv));
    }
};

TEST_F(Statistics, CountsStopAtTheCap)
{
    {
        CScopedLock lock(moduleStatisticsMutex());
        moduleStatisticsMap()["NearCap"] = 4294967290u;
    }
    addModuleStatistics("NearCap", 100);
    EXPECT_EQ(countOf("NearCap"), 4294967295u);
    addModuleStatistics("NearCap", 1);
    EXPECT_EQ(countOf("NearCap"), 4294967295u);

    addModuleStatistics("Fresh", 40);
    addModuleStatistics("Fresh", 2);
    addModuleStatistics("fresh", 5);
    EXPECT_EQ(countOf("Fresh"), 42u);
    EXPECT_EQ(countOf("fresh"), 5u) << "names are case-sensitive";
}

TEST_F(Statistics, NullAndEmptyModulesAreNotCounted)
{
    const size_t before = getModuleStatistics().size();
    addModuleStatistics(nullptr, 10);
    addModuleStatistics("", 10);
    EXPECT_EQ(getModuleStatistics().size(), before);
    EXPECT_EQ(getModuleStatistics().count(""), 0u);
}

TEST_F(Statistics, CountTheBytesOfEveryLineWhileOn)
{
    HookRecorder recorder;
    setPrintHook(PrintHook::fromFunction(discardText));
    const uint64_t start = countOf("STATS");
    int logged = logModule(logLevelInfo, "STATS", "counted\n");
    EXPECT_EQ(countOf("STATS"), start) << "off at first";

    statistics("on");
    logged = logModule(logLevelInfo, "STATS", "counted\n");
    logged += logModule(logLevelInfo, "STATS", "open ");
    logged += logModule(logLevelInfo, "STATS", "and continued\n");
    logModule(logLevelTrace, "STATS", "filtered out\n");
    EXPECT_EQ(countOf("STATS"), start + logged);

    statistics("off");
    logModule(logLevelInfo, "STATS", "not counted\n");
    EXPECT_EQ(countOf("STATS"), start + logged) << "switching off keeps the counts";
    statistics("ON");
    logged += logModule(logLevelInfo, "STATS", "counted again\n");
    EXPECT_EQ(countOf("STATS"), start + logged);
}

} // namespace
