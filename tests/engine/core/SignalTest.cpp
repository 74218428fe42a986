/*
 * Checks how a signal keeps and calls its handlers: in the order they were added, each optionally
 * tied to an owner address used for removal. Invoke works through the list as it stood at the
 * start, and an exception from a handler ends the round and passes to the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace fern::engine {
namespace {

TEST(SignalTest, CallsInOrderAndRemovesTheMostRecentMatch) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Only the addresses of these ints matter; they serve as removal keys.
    int ownerA = 0, ownerB = 0;
    signal.Add([&](int v) { calls.push_back("a1:" + std::to_string(v)); }, &ownerA);
    signal.Add([&](int v) { calls.push_back("b:" + std::to_string(v)); }, &ownerB);
    signal.Add([&](int v) { calls.push_back("a2:" + std::to_string(v)); }, &ownerA);
    EXPECT_EQ(signal.Count(), 3);

    signal.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:7", "b:7", "a2:7"}));

    calls.clear();
    // One call takes off one handler, so an owner that added two has to remove twice. The result
    // tells whether a match was found.
    EXPECT_TRUE(signal.Remove(&ownerA));
    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:1", "b:1"})) << "the later of the two went";

    int stranger = 0;
    EXPECT_FALSE(signal.Remove(&stranger));
    EXPECT_TRUE(signal.Remove(&ownerA));
    EXPECT_TRUE(signal.Remove(&ownerB));
    EXPECT_TRUE(signal.Empty());
    EXPECT_FALSE(signal.Remove(&ownerB));
    signal.Invoke(2);  // nothing to call
}

TEST(SignalTest, InvocationWorksOnTheListAsItWasWhenItBegan) {
    Signal<> signal;
    std::vector<std::string> calls;
    int first = 0, second = 0, late = 0;
    signal.Add([&] {
        calls.push_back("first");
        // Both changes happen in the middle of a round: second is still called in it, and late has
        // to wait for the next.
        signal.Remove(&second);
        signal.Add([&] { calls.push_back("late"); }, &late);
    }, &first);
    signal.Add([&] { calls.push_back("second"); }, &second);

    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // With first gone and second removed during the last round, late is the only handler left.
    signal.Remove(&first);
    signal.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(SignalTest, ExceptionStopsTheDeliveryAndReachesTheCaller) {
    Signal<> signal;
    bool after = false;
    signal.Add([] { throw std::runtime_error("handler failed"); });
    signal.Add([&] { after = true; });
    EXPECT_THROW(signal.Invoke(), std::runtime_error);
    EXPECT_FALSE(after);
}

} // namespace
} // namespace fern::engine
