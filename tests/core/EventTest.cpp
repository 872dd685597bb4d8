/*
 * Pins down what callers of the event, catalogue and random helpers may rely on: handler order and
 * changes to the handlers during a raise, who wins a duplicate id, and which bounds a random range
 * can return. The random generator is shared static state, so its test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/Event.h"
#include "core/Random.h"

using namespace swish;

TEST(Event, RaisingWithoutListenersDoesNothingAndHandlersRunInOrder) {
    Event<int> ev;
    ev.Raise(1);  // no listener: nothing happens
    std::vector<std::string> calls;
    ev.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, RemovalAndAdditionDuringRaise) {
    Event<> ev;
    std::vector<std::string> calls;
    // The handlers capture these by reference, because each handle gets its value only when Add
    // returns, after the lambda is made.
    EventHandle b = 0, c = 0;
    ev.Add([&] {
        calls.push_back("a");
        ev.Remove(b);  // removes a later handler: it must not run in this raise
        ev.Add([&] { calls.push_back("late"); });
    });
    b = ev.Add([&] { calls.push_back("b"); });
    c = ev.Add([&] {
        calls.push_back("c");
        ev.Remove(c);  // removes itself
    });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    // The first handler calls Remove(b) again with a handle already used up; that must take no
    // other handler out.
    ev.Raise();
    // "late" added in the first raise runs from the second on; a adds another late each time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
    // The first handler and two lates, one from each raise; b and c are gone.
    EXPECT_EQ(ev.Count(), 3u);
}

TEST(Event, SubscriptionRemovesOnScopeExit) {
    Event<> ev;
    int n = 0;
    {
        EventSubscription<> s(ev, [&] { ++n; });
        ev.Raise();
    }
    ev.Raise();
    EXPECT_EQ(n, 1);
}

TEST(Catalogue, IdsFollowFileOrderAndFirstRegistrationWins) {
    Catalogue<std::string> cat;
    // The list takes its ids from its order, starting at 1, so 3 is free below and 2 is already
    // taken.
    cat.RegisterList({"first", "second"});
    EXPECT_TRUE(cat.Register(3, "third"));
    EXPECT_FALSE(cat.Register(2, "duplicate"));
    ASSERT_NE(cat.Find(2), nullptr);
    EXPECT_EQ(*cat.Find(2), "second");
    EXPECT_EQ(cat.Find(4), nullptr);
    EXPECT_EQ(cat.Ids(), (std::vector<int>{1, 2, 3}));
}

TEST(Random, RangeRules) {
    Random::Seed(42);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);  // 3 is excluded
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        const int w = Random::RangeInclusive(0, 3);  // 3 may come out
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 3);
        sawLow |= w == 0;
        sawTop |= w == 3;
        const float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty or reversed integer range gives back its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::Seed(7);
    const int a = Random::Range(0, 1000000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
