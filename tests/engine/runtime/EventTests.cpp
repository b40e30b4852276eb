/*
 * Checks that a static event calls its handlers in the order they were added and honours removals,
 * even those made during a call.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticEvent.h"

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnEvent() { calls->push_back(name); }
};

TEST(StaticEventTest, CalledInOrderAddedAndRemovedByIdentity) {
    StaticEvent<> event;
    event.Invoke(); // empty: nothing happens
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    event.Add(&a, &Listener::OnEvent);
    event.Add(&b, &Listener::OnEvent);
    event.Invoke();
    // Object and method together identify the handler, so b, with the same method, stays.
    event.Remove(&a, &Listener::OnEvent);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(StaticEventTest, HandlersRemovedWhileRaisingAreSkipped) {
    StaticEvent<> event;
    std::vector<std::string> calls;
    Listener b{&calls, "b"};
    int key = 0;
    // A lambda has no identity to remove it by, so the address of a local stands in as its key.
    event.Add(&key, &key, [&] {
        calls.push_back("a");
        event.Remove(&b, &Listener::OnEvent);
    });
    event.Add(&b, &Listener::OnEvent);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

} // namespace
} // namespace engine
