#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LocalClock.h"
#include "OutputCapture.h"
#include "direr/direr3/Calendar.h"
#include "direr/direr3/LastError.h"
#include "direr/direr3/Time.h"
#include "direr/direr3/TimeSetting.h"

using Ormix::Direr::CTime;
using Ormix::Direr::SystemTime;
using Ormix::Direr::SystemTimeHook;
using Ormix::Direr::TimeHook;
using Ormix::Direr::TimeListener;

namespace {

const int refused = 0x1000000E;
const int failedByHook = 0x1000000F;
const char* const noListenerMessage = "CTime::setCurrentTime() success without callback function\n";

// Listeners can never be detached: each test records into a recorder of its own that outlives it.
struct Recorder {
    std::vector<CTime> times;

    void onTime(CTime time)
    {
        times.push_back(time);
        time.year = 1;  // the caller's value must not change
    }
    TimeListener listener() { return TimeListener::fromMember<&Recorder::onTime>(this); }
    void attach() { CTime::attachTimeListener(listener()); }
};

void expectTime(const CTime& time, int year, int month, int day, int hour, int minute, int second)
{
    EXPECT_EQ(time.year, year);
    EXPECT_EQ(time.month, month);
    EXPECT_EQ(time.day, day);
    EXPECT_EQ(time.hour, hour);
    EXPECT_EQ(time.minute, minute);
    EXPECT_EQ(time.second, second);
    EXPECT_EQ(time.weekday, Ormix::Direr::dayOfWeek(year, month, day));
}

SystemTime localSystemTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    SystemTime time = {now.wYear, now.wMonth, now.wDay, now.wDayOfWeek, now.wHour, now.wMinute, now.wSecond,
                       now.wMilliseconds, {0, 0, 0, 0}};
    return time;
}

// The local clock at the start of a second: setting it with milliseconds 0 is then a change small
// enough for the platform to accept, so the machine's clock is never moved.
CTime currentTimeEarlyInASecond()
{
    for (;;) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        if (now.wMilliseconds < 300)
            return CTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
        Sleep(1000 - now.wMilliseconds);
    }
}

// Records what the default hooks hand to the platform, and accepts it.
struct ClockRecord {
    int calls = 0;
    SYSTEMTIME last = {};
};
ClockRecord clockRecord;

BOOL WINAPI recordClock(const SYSTEMTIME* time)
{
    ++clockRecord.calls;
    clockRecord.last = *time;
    return TRUE;
}

class RecordedClock {
public:
    RecordedClock() : m_previous(Ormix::Direr::replaceLocalClockSetter(recordClock)) { clockRecord = ClockRecord(); }
    ~RecordedClock() { Ormix::Direr::replaceLocalClockSetter(m_previous); }

private:
    Ormix::Direr::LocalClockSetter m_previous;
};

// Replacement hooks: record the call, and report the code in hookFailure.
struct HookRecord {
    int calls = 0;
    CTime time;
    SystemTime systemTime = {};
    int tolerance = 0;
};
HookRecord hookRecord;
int hookFailure = 0;

void recordingHook(const CTime& time, int tolerance)
{
    ++hookRecord.calls;
    hookRecord.time = time;
    hookRecord.tolerance = tolerance;
    if (hookFailure != 0)
        Ormix::Direr::setLastError(hookFailure);
}

void recordingSystemHook(const SystemTime& time, int tolerance)
{
    ++hookRecord.calls;
    hookRecord.systemTime = time;
    hookRecord.tolerance = tolerance;
    if (hookFailure != 0)
        Ormix::Direr::setLastError(hookFailure);
}

// Stands in for the machine's clock setter: whatever the code under test does wrong, a case that
// reaches it sets no clock, is refused and fails.
std::atomic<int> guardedClockCalls(0);

BOOL WINAPI refuseTheMachineClock(const SYSTEMTIME*)
{
    ++guardedClockCalls;
    SetLastError(ERROR_PRIVILEGE_NOT_HELD);
    return FALSE;
}

// Every test runs with the guard in place of the machine's clock setter, and leaves both hooks at their
// defaults with the notify flags off.
class TimeSetting : public testing::Test {
protected:
    void SetUp() override
    {
        hookRecord = HookRecord();
        hookFailure = 0;
        guardedClockCalls = 0;
        m_machineClock = Ormix::Direr::replaceLocalClockSetter(refuseTheMachineClock);
    }
    void TearDown() override
    {
        CTime::setTimeHook(TimeHook::fromFunction(Ormix::Direr::applyLocalTime), false);
        CTime::setSystemTimeHook(SystemTimeHook::fromFunction(Ormix::Direr::applyLocalSystemTime), false);
        Ormix::Direr::replaceLocalClockSetter(m_machineClock);
        EXPECT_EQ(guardedClockCalls.load(), 0) << "calls that would have set the machine's clock";
    }

    Ormix::Direr::LocalClockSetter m_machineClock = nullptr;
};

// Tests that go through the default hooks to the real SetLocalTime. Wine refuses every change of
// more than about half a second, and the changes these make are either that large or a few
// milliseconds at most; on Windows, with the right to set the time, they would move the clock.
class TimeSettingOnTheRealClock : public TimeSetting {
protected:
    void SetUp() override
    {
        TimeSetting::SetUp();
        if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr)
            GTEST_SKIP() << "sets the real clock, which only Wine is certain to keep unmoved";
        Ormix::Direr::replaceLocalClockSetter(m_machineClock);
    }
};

TEST_F(TimeSettingOnTheRealClock, RefusedChangeFailsAndTellsNoListener)
{
    static Recorder recorder;
    recorder.attach();
    EXPECT_FALSE(CTime::setCurrentTime(CTime(2030, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(Ormix::Direr::getLastError(), refused);
    SystemTime distant = localSystemTime();
    distant.year += 1;
    EXPECT_FALSE(CTime::setCurrentTime(distant, 0));
    EXPECT_EQ(Ormix::Direr::getLastError(), refused);
    EXPECT_TRUE(recorder.times.empty());

    // A failure stays with the call that made it.
    EXPECT_TRUE(CTime::setCurrentTime(localSystemTime(), 0));
    EXPECT_EQ(Ormix::Direr::getLastError(), 0);
}

TEST_F(TimeSettingOnTheRealClock, ToleranceHoldsBackAClockCloseEnough)
{
    static Recorder recorder;
    recorder.attach();
    const CTime now = CTime::getCurrentTime();
    // Chosen so that a second ticking during the call only moves the distance away from the limit.
    EXPECT_TRUE(CTime::setCurrentTime(now + 3, 5));
    EXPECT_EQ(Ormix::Direr::getLastError(), 0);
    EXPECT_TRUE(CTime::setCurrentTime(now - 5, 5));
    EXPECT_TRUE(recorder.times.empty());
    EXPECT_FALSE(CTime::setCurrentTime(now - 6, 5));  // the clock is tried, and the platform refuses
    EXPECT_EQ(Ormix::Direr::getLastError(), refused);
}

TEST_F(TimeSettingOnTheRealClock, SettingTheCurrentTimeTellsTheListeners)
{
    static Recorder recorder;
    recorder.attach();
    const SystemTime now = localSystemTime();
    ASSERT_TRUE(CTime::setCurrentTime(now, 0));
    ASSERT_EQ(recorder.times.size(), 1u);
    expectTime(recorder.times[0], now.year, now.month, now.day, now.hour, now.minute, now.second);

    for (int tolerance : {0, -1}) {
        const CTime start = currentTimeEarlyInASecond();
        EXPECT_TRUE(CTime::setCurrentTime(start, tolerance)) << tolerance;
        ASSERT_EQ(recorder.times.size(), tolerance == 0 ? 2u : 3u);
        EXPECT_EQ(recorder.times.back(), start);
    }
}

TEST_F(TimeSettingOnTheRealClock, SuccessWithoutListenersIsLogged)
{
    // The capture ends before the child does, so that its file is removed.
    EXPECT_EXIT(
        {
            bool passed;
            {
                TestSupport::StreamCapture output(1);
                const bool set = CTime::setCurrentTime(localSystemTime(), 0);
                const bool loggedOnSuccess = output.text().find(noListenerMessage) != std::string::npos;
                CTime::setCurrentTime(CTime::getCurrentTime(), 100);
                const std::string text = output.text();
                const bool loggedOnce = text.find(noListenerMessage) == text.rfind(noListenerMessage);
                passed = set && loggedOnSuccess && loggedOnce;
            }
            exit(passed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(TimeSetting, TimesAreClampedToTheSettableRange)
{
    static Recorder recorder;
    recorder.attach();
    const RecordedClock clock;
    struct Case {
        CTime requested;
        CTime set;
    } const cases[] = {
        {CTime(1999, 12, 31, 23, 59, 59), CTime(2000, 1, 1, 0, 0, 0)},
        {CTime(2040, 5, 1, 12, 0, 0), CTime(2038, 1, 1, 0, 0, 0)},
        {CTime(2038, 1, 1, 0, 0, 0), CTime(2038, 1, 1, 0, 0, 0)},
        {CTime(2000, 1, 1, 0, 0, 0), CTime(2000, 1, 1, 0, 0, 0)},
        {CTime(2010, 6, 15, 10, 20, 30), CTime(2010, 6, 15, 10, 20, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.requested.year << "-" << c.requested.month);
        recorder.times.clear();
        EXPECT_TRUE(CTime::setCurrentTime(c.requested, 0));
        const SYSTEMTIME& platform = clockRecord.last;
        EXPECT_EQ(CTime(platform.wYear, platform.wMonth, platform.wDay, platform.wHour, platform.wMinute,
                        platform.wSecond),
                  c.set);
        EXPECT_EQ(platform.wMilliseconds, 0);
        EXPECT_EQ(platform.wDayOfWeek, 0);
        ASSERT_EQ(recorder.times.size(), 1u);
        expectTime(recorder.times[0], c.set.year, c.set.month, c.set.day, c.set.hour, c.set.minute, c.set.second);
    }
}

TEST_F(TimeSetting, SystemTimeFormHandsOverItsMillisecondsAndComputesTheWeekday)
{
    const RecordedClock clock;
    SystemTime time = {2045, 3, 5, 9, 10, 20, 30, 250, {1, 2, 3, 4}};  // weekday 9 is ignored
    EXPECT_TRUE(CTime::setCurrentTime(time, 0));
    EXPECT_EQ(clockRecord.last.wYear, 2038);  // clamped, milliseconds kept
    EXPECT_EQ(clockRecord.last.wMilliseconds, 250);

    CTime::setSystemTimeHook(SystemTimeHook::fromFunction(recordingSystemHook));
    time.year = 2024;
    EXPECT_TRUE(CTime::setCurrentTime(time, 7));
    EXPECT_EQ(hookRecord.systemTime.weekday, 2u);  // 2024-03-05 is a Tuesday
    EXPECT_EQ(hookRecord.systemTime.millisecond, 250u);
    EXPECT_EQ(hookRecord.systemTime.reserved[0] | hookRecord.systemTime.reserved[3], 0u);
    EXPECT_EQ(hookRecord.tolerance, 7);
    EXPECT_EQ(time.weekday, 9u);
}

TEST_F(TimeSetting, ToleranceZeroOrNegativeSetsAClockThatAlreadyAgrees)
{
    const RecordedClock clock;
    for (int tolerance : {0, -3, 2}) {
        clockRecord.calls = 0;
        EXPECT_TRUE(CTime::setCurrentTime(CTime::getCurrentTime(), tolerance));
        EXPECT_EQ(clockRecord.calls, tolerance > 0 ? 0 : 1) << tolerance;
    }
}

TEST_F(TimeSetting, ListenersAttachedTwiceOrDuringACall)
{
    struct Attacher {
        Recorder* late;
        int calls = 0;
        void onTime(CTime)
        {
            if (calls++ == 0)
                late->attach();
        }
    };
    static Recorder twice;
    static Recorder late;
    static Attacher attacher{&late};
    twice.attach();
    twice.attach();
    CTime::attachTimeListener(TimeListener::fromMember<&Attacher::onTime>(&attacher));
    EXPECT_TRUE(CTime::attachTimeListener(TimeListener()));  // empty: kept, never called

    const RecordedClock clock;
    EXPECT_TRUE(CTime::setCurrentTime(CTime(2020, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(twice.times.size(), 2u);
    EXPECT_TRUE(late.times.empty());  // told from the next setting on
    Ormix::Direr::notifyTimeListeners(CTime(2021, 1, 1, 0, 0, 0));
    EXPECT_EQ(twice.times.size(), 4u);
    ASSERT_EQ(late.times.size(), 1u);
    EXPECT_EQ(late.times[0].year, 2021);
}

TEST_F(TimeSetting, ReplacementHookGetsANormalisedCopy)
{
    const TimeHook previous = CTime::setTimeHook(TimeHook::fromFunction(recordingHook));
    EXPECT_EQ(previous, TimeHook::fromFunction(Ormix::Direr::applyLocalTime));
    EXPECT_EQ(CTime::setTimeHook(TimeHook::fromFunction(recordingHook)), TimeHook::fromFunction(recordingHook));

    CTime raw;
    raw.year = 2024;
    raw.month = 13;
    raw.day = 40;
    raw.hour = 25;
    raw.weekday = 6;
    raw.reserved = 3;
    EXPECT_TRUE(CTime::setCurrentTime(raw, 9));
    expectTime(hookRecord.time, 2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(hookRecord.time.reserved, -1);
    EXPECT_EQ(hookRecord.tolerance, 9);
    EXPECT_EQ(raw.month, 13);

    CTime::setTimeHook(previous);
    const RecordedClock clock;
    EXPECT_TRUE(CTime::setCurrentTime(CTime(2020, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(clockRecord.calls, 1);  // the default is back
    EXPECT_EQ(hookRecord.calls, 1);
}

TEST_F(TimeSetting, NotifyFlagsTellListenersAfterAReplacementHook)
{
    static Recorder recorder;
    recorder.attach();
    const RecordedClock clock;
    const TimeHook previous = CTime::setTimeHook(TimeHook::fromFunction(recordingHook), true);

    EXPECT_TRUE(CTime::setCurrentTime(CTime(2020, 1, 1, 0, 0, 0), 0));
    hookFailure = failedByHook;
    EXPECT_FALSE(CTime::setCurrentTime(CTime(2021, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(Ormix::Direr::getLastError(), failedByHook);
    hookFailure = refused;
    EXPECT_FALSE(CTime::setCurrentTime(CTime(2022, 1, 1, 0, 0, 0), 0));
    ASSERT_EQ(recorder.times.size(), 3u);  // told also after the failures
    EXPECT_EQ(recorder.times[1].year, 2021);

    // The one-argument setter keeps the flag; the default hook tells the listeners only once.
    hookFailure = 0;
    CTime::setTimeHook(previous);
    EXPECT_TRUE(CTime::setCurrentTime(CTime(2023, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(recorder.times.size(), 4u);
    CTime::setTimeHook(TimeHook::fromFunction(recordingHook));
    EXPECT_TRUE(CTime::setCurrentTime(CTime(2024, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(recorder.times.size(), 5u);

    CTime::setTimeHook(previous, false);
    EXPECT_TRUE(CTime::setCurrentTime(CTime(2025, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(recorder.times.size(), 6u);
    EXPECT_EQ(clockRecord.calls, 2);

    const SystemTimeHook previousSystem =
        CTime::setSystemTimeHook(SystemTimeHook::fromFunction(recordingSystemHook), true);
    EXPECT_EQ(previousSystem, SystemTimeHook::fromFunction(Ormix::Direr::applyLocalSystemTime));
    const SystemTime time = {2026, 2, 30, 0, 1, 2, 3, 4, {0, 0, 0, 0}};
    EXPECT_TRUE(CTime::setCurrentTime(time, 0));
    ASSERT_EQ(recorder.times.size(), 7u);
    expectTime(recorder.times.back(), 2026, 2, 28, 1, 2, 3);
    CTime::setSystemTimeHook(previousSystem, false);
    EXPECT_TRUE(CTime::setCurrentTime(time, 0));
    EXPECT_EQ(recorder.times.size(), 8u);  // by the default hook alone
}

TEST_F(TimeSetting, EmptyHookIsNeverCalledAndSetsNothing)
{
    const RecordedClock clock;
    CTime::setTimeHook(TimeHook());
    CTime::setSystemTimeHook(SystemTimeHook());
    EXPECT_FALSE(CTime::setCurrentTime(CTime(2020, 1, 1, 0, 0, 0), 0));
    EXPECT_EQ(Ormix::Direr::getLastError(), refused);
    EXPECT_FALSE(CTime::setCurrentTime(localSystemTime(), 0));
    EXPECT_EQ(clockRecord.calls, 0);
}

TEST_F(TimeSetting, ResultlessFormKeepsTheLastError)
{
    CTime::setTimeHook(TimeHook::fromFunction(recordingHook));
    Ormix::Direr::setLastError(failedByHook);
    CTime::setCurrentTimeNoResult(CTime(2020, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(hookRecord.calls, 1);
    EXPECT_EQ(Ormix::Direr::getLastError(), failedByHook);
}

// Two hooks that differ in function and object, the first installed with the listeners' flag on and
// the second with it off. A call that reaches one hook's function with the other's object, or a flag
// that came with the other hook, was read while a replacement was half done.
struct AlternateHooks {
    struct Side {
        AlternateHooks* owner;
        int index;

        template <int Index>
        void onTime(const CTime&, int)
        {
            if (index != Index)
                ++owner->tornHooks;
            owner->lastSide = Index;
            ++owner->calls;
        }
    };

    Side sides[2] = {{this, 0}, {this, 1}};
    int calls = 0;
    int tornHooks = 0;
    int lastSide = -1;
    int wrongFlags = 0;

    void onListened(CTime)
    {
        if (lastSide != 0)
            ++wrongFlags;
    }
};

TEST_F(TimeSetting, HookReplacedWhileAnotherThreadSetsTheTime)
{
    static AlternateHooks hooks;
    CTime::attachTimeListener(TimeListener::fromMember<&AlternateHooks::onListened>(&hooks));
    const TimeHook first = TimeHook::fromMember<&AlternateHooks::Side::onTime<0>>(&hooks.sides[0]);
    const TimeHook second = TimeHook::fromMember<&AlternateHooks::Side::onTime<1>>(&hooks.sides[1]);
    CTime::setTimeHook(second, false);
    std::atomic<bool> done{false};
    std::thread replacer([&] {
        while (!done) {
            CTime::setTimeHook(first, true);
            CTime::setTimeHook(second, false);
        }
    });
    const int calls = 50000;
    for (int i = 0; i < calls; ++i)
        CTime::setCurrentTime(CTime(2020, 1, 1, 0, 0, 0), 0);
    done = true;
    replacer.join();
    CTime::setTimeHook(second, false);
    EXPECT_EQ(hooks.calls, calls);
    EXPECT_EQ(hooks.tornHooks, 0);
    EXPECT_EQ(hooks.wrongFlags, 0);
}

} // namespace
