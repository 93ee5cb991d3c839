/*
 * Checks how an event treats listeners that come, go or raise again while a raise is still
 * running. The lambdas write into locals captured by reference, so the expected values fix who was
 * called and in what order. Resetting or destroying a token ends its subscription.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

namespace {

TEST(EventTest, ListenersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<int> seen;
    Subscription a = e.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    Subscription b = e.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}

TEST(EventTest, ListenerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> e;
    std::vector<int> seen;
    // Declared before the first listener because that lambda captures it by reference; it is
    // filled further down, before the first raise.
    Subscription second;
    Subscription first = e.Subscribe([&] {
        seen.push_back(1);
        second.Reset();
    });
    second = e.Subscribe([&] { seen.push_back(2); });
    Subscription third = e.Subscribe([&] { seen.push_back(3); });
    e.Raise();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 3}));
}

TEST(EventTest, ListenerAddedDuringARaiseWaitsForTheNext) {
    Event<> e;
    int late = 0;
    std::vector<Subscription> added;
    Subscription s = e.Subscribe([&] { added.push_back(e.Subscribe([&] { ++late; })); });
    e.Raise();
    EXPECT_EQ(late, 0);
    // Runs the listener added by the first raise and adds another, which waits in turn, so late is
    // 1 and not 2.
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, ListenerMayUnsubscribeItselfAndRaiseAgain) {
    Event<int> e;
    std::vector<int> seen;
    Subscription self;
    self = e.Subscribe([&](int v) {
        seen.push_back(v);
        self.Reset();  // destroys this very listener's slot later, not now
        if (v == 1) e.Raise(2);
    });
    Subscription other = e.Subscribe([&](int v) { seen.push_back(100 + v); });
    e.Raise(1);
    // Raise(1) logs 1, the nested Raise(2) reaches just the other listener (102), then the outer
    // raise goes on to it with 101.
    EXPECT_EQ(seen, (std::vector<int>{1, 102, 101}));
}

TEST(EventTest, TokensOutliveTheirEventSafely) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
        EXPECT_EQ(e.ListenerCount(), 1u);
    }
    EXPECT_FALSE(s.Active());
    s.Reset();  // no crash
    Event<> e2;
    {
        Subscription scoped = e2.Subscribe([] {});
    }
    EXPECT_EQ(e2.ListenerCount(), 0u);
}

}  // namespace
