#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "direr/direr3/Delegate.h"
#include "direr/direr3/Time.h"

namespace {

using Ormix::Direr::CDelegate1;
using Ormix::Direr::CDelegate2;
using Ormix::Direr::CTime;
using Ormix::Direr::DelegateRecord;
using Ormix::Direr::delegateKindAnyTag;
using Ormix::Direr::getDelegateKind;

void functionA() {}
void functionB() {}

int objectA;
int objectB;

struct EqualityCase {
    const char* name;
    DelegateRecord a;
    DelegateRecord b;
    bool equal;
};

DelegateRecord record(void (*function)(), void* object, uint32_t kind)
{
    return DelegateRecord{function, object, kind, 0};
}

TEST(DelegateEquality, FollowsTheKindRules)
{
    const EqualityCase cases[] = {
        {"two empty", record(nullptr, nullptr, 0), record(functionA, &objectA, 0), true},
        {"member, same binding", record(functionA, &objectA, 1), record(functionA, &objectA, 1), true},
        {"member, other object", record(functionA, &objectA, 1), record(functionA, &objectB, 1), false},
        {"member, other function", record(functionA, &objectA, 1), record(functionB, &objectA, 1), false},
        {"function, other object", record(functionA, &objectA, 2), record(functionA, &objectB, 2), true},
        {"function, other function", record(functionA, nullptr, 2), record(functionB, nullptr, 2), false},
        {"function against member", record(functionA, &objectA, 2), record(functionA, &objectA, 1), false},
        {"kind 3, anything bound", record(functionA, &objectA, 3), record(functionB, &objectB, 3), true},
        {"kind 5, other functions", record(functionA, nullptr, 5), record(functionB, nullptr, 5), true},
        {"kind 15", record(functionA, &objectA, 15), record(functionB, nullptr, 15), true},
        {"kinds 5 and 6", record(functionA, &objectA, 5), record(functionA, &objectA, 6), false},
        {"kind 15 against tag 16", record(functionA, &objectA, 15), record(functionA, &objectA, 16), false},
        {"same tag", record(functionA, &objectA, 20), record(functionA, &objectA, 20), true},
        {"tags 20 and 21", record(functionA, &objectA, 20), record(functionA, &objectA, 21), false},
        {"same tag, other object", record(functionA, &objectA, 20), record(functionA, &objectB, 20), false},
        {"wildcard against tag 20", record(functionA, &objectA, delegateKindAnyTag),
         record(functionA, &objectA, 20), true},
        {"wildcard against tag 21", record(functionA, &objectA, delegateKindAnyTag),
         record(functionA, &objectA, 21), true},
        {"wildcard, other function", record(functionA, &objectA, delegateKindAnyTag),
         record(functionB, &objectA, 20), false},
        {"two wildcards", record(functionA, &objectA, delegateKindAnyTag),
         record(functionA, &objectA, delegateKindAnyTag), true},
        {"wildcard against member", record(functionA, &objectA, delegateKindAnyTag),
         record(functionA, &objectA, 1), false},
        {"tag against member", record(functionA, &objectA, 20), record(functionA, &objectA, 1), false},
        {"empty against function", record(nullptr, nullptr, 0), record(functionA, nullptr, 2), false},
    };
    for (const EqualityCase& c : cases) {
        EXPECT_EQ(Ormix::Direr::delegateRecordsEqual(c.a, c.b), c.equal) << c.name;
        EXPECT_EQ(Ormix::Direr::delegateRecordsEqual(c.b, c.a), c.equal) << c.name << " (swapped)";
    }
}

int lastSeen;
int lastTag;

void recordValue(int value)
{
    lastSeen = value;
}

void recordOtherValue(int value)
{
    lastSeen = -value;
}

struct Listener {
    int total = 0;
    void add(int value)
    {
        total += value;
        lastTag = getDelegateKind();
    }
    void subtract(int value) { total -= value; }
};

using IntDelegate = CDelegate1<int>;

TEST(Delegate, BindingsCompareByTheirKind)
{
    Listener first;
    Listener second;
    EXPECT_TRUE(IntDelegate().empty());
    EXPECT_TRUE(IntDelegate::fromFunction(nullptr).empty());
    EXPECT_EQ(IntDelegate::fromFunction(nullptr), IntDelegate());
    EXPECT_FALSE(IntDelegate::fromFunction(recordValue).empty());
    EXPECT_EQ(IntDelegate::fromFunction(recordValue), IntDelegate::fromFunction(recordValue));
    EXPECT_NE(IntDelegate::fromFunction(recordValue), IntDelegate::fromFunction(recordOtherValue));

    EXPECT_EQ(IntDelegate::fromMember<&Listener::add>(&first), IntDelegate::fromMember<&Listener::add>(&first));
    EXPECT_NE(IntDelegate::fromMember<&Listener::add>(&first), IntDelegate::fromMember<&Listener::add>(&second));
    EXPECT_NE(IntDelegate::fromMember<&Listener::add>(&first),
              IntDelegate::fromMember<&Listener::subtract>(&first));
    EXPECT_TRUE(IntDelegate::fromMember<&Listener::add>(static_cast<Listener*>(nullptr)).empty());

    const IntDelegate tag20 = IntDelegate::fromTaggedMember<&Listener::add>(&first, 20);
    const IntDelegate tag21 = IntDelegate::fromTaggedMember<&Listener::add>(&first, 21);
    const IntDelegate wildcard = IntDelegate::fromTaggedMember<&Listener::add>(&first, delegateKindAnyTag);
    EXPECT_NE(tag20, tag21);
    EXPECT_EQ(wildcard, tag20);
    EXPECT_EQ(wildcard, tag21);
    EXPECT_NE(wildcard, IntDelegate::fromMember<&Listener::add>(&first));
    // Tags that would read as empty or plain function make an ordinary member binding.
    EXPECT_EQ(IntDelegate::fromTaggedMember<&Listener::add>(&first, 0), IntDelegate::fromMember<&Listener::add>(&first));
    EXPECT_EQ(IntDelegate::fromTaggedMember<&Listener::add>(&first, 2), IntDelegate::fromMember<&Listener::add>(&first));
}

TEST(Delegate, InvokeCallsTheBinding)
{
    Listener listener;
    IntDelegate::fromFunction(recordValue).invoke(7);
    EXPECT_EQ(lastSeen, 7);
    IntDelegate::fromMember<&Listener::add>(&listener).invoke(5);
    IntDelegate::fromTaggedMember<&Listener::add>(&listener, 9).invoke(3);
    IntDelegate::fromTaggedMember<&Listener::subtract>(&listener, 40).invoke(1);
    EXPECT_EQ(listener.total, 7);
    // Nothing is bound, so nothing may be called.
    IntDelegate().invoke(1);
    using IntResult = CDelegate1<int, int>;
    EXPECT_EQ(IntResult().invoke(1), 0);
}

TEST(Delegate, AssignmentCopiesTheWholeBinding)
{
    Listener listener;
    IntDelegate target = IntDelegate::fromFunction(recordValue);
    const IntDelegate tagged = IntDelegate::fromTaggedMember<&Listener::add>(&listener, 33);
    target = tagged;
    EXPECT_EQ(memcmp(&target, &tagged, sizeof(target)), 0);
    IntDelegate& alias = target;
    target = alias;
    EXPECT_EQ(memcmp(&target, &tagged, sizeof(target)), 0);
    target.invoke(4);
    EXPECT_EQ(listener.total, 4);
}

TEST(Delegate, TagsAreKeptPerThread)
{
    std::thread([] {
        Listener listener;
        EXPECT_EQ(getDelegateKind(), 0);
        IntDelegate::fromTaggedMember<&Listener::add>(&listener, 20).invoke(1);
        EXPECT_EQ(lastTag, 20) << "the tag is stored before the call";
        std::thread([] { EXPECT_EQ(getDelegateKind(), 0); }).join();
        IntDelegate::fromTaggedMember<&Listener::add>(&listener, delegateKindAnyTag).invoke(1);
        IntDelegate::fromMember<&Listener::add>(&listener).invoke(1);
        IntDelegate::fromTaggedMember<&Listener::add>(&listener, 7).invoke(1);
        EXPECT_EQ(getDelegateKind(), 20) << "untagged calls leave the last tag in place";
        IntDelegate::fromTaggedMember<&Listener::add>(&listener, 0xFFFFFFFEu).invoke(1);
        EXPECT_EQ(lastTag, -2) << "the low 32 bits of the largest tag";
        EXPECT_TRUE(Ormix::Direr::setDelegateKind(77));
        EXPECT_EQ(getDelegateKind(), 77);
    }).join();
}

void changeTime(CTime time)
{
    time.year = 1999;
    lastSeen = time.year;
}

void addTolerance(const CTime& time, int tolerance)
{
    lastSeen = time.second + tolerance;
}

TEST(Delegate, ArgumentsArePassedUnchanged)
{
    CTime time{};
    time.year = 2024;
    CDelegate1<CTime>::fromFunction(changeTime).invoke(time);
    EXPECT_EQ(lastSeen, 1999);
    EXPECT_EQ(time.year, 2024) << "a by-value argument is the callee's own copy";

    time.second = 30;
    CDelegate2<const CTime&, int>::fromFunction(addTolerance).invoke(time, 5);
    EXPECT_EQ(lastSeen, 35);
}

} // namespace
