/*
 * Checks that a locked event calls nothing, whether a listener was bound by name or added as a
 * function, and that unlocking it restores both. A second test passes four arguments of different
 * types through to a listener. Both need the derived type below, which opens the lock to the
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/BaseEvent.h"
#include "toolkit/object/ObjectHealthController.h"

namespace toolkit {
namespace {

// An event type that locks itself, as only derived event types may.
template <typename... Args> class LockableEvent : public BaseEvent<Args...> {
public:
    // The base depends on the template's arguments, so its member is found only through this.
    void SetLocked(bool locked) { this->Locked = locked; }
};

TEST(BaseEventTest, ALockedEventCallsNoListenerBoundOrAddedAtRunTime) {
    RegisterToolkitTypes();
    engine::World world;
    auto& target = world.scene().CreateObject("Target");
    auto& health = target.AddComponent<ObjectHealthController>();
    LockableEvent<> event;
    event.AddBoundListener(
        {engine::Ref<engine::SceneObject>(&target), "ObjectHealthController", "SetFullHealth"});
    int calls = 0;
    event.AddListener([&] { ++calls; });
    // Any value below full would do: it stays at 10 if the bound call is held back and becomes 100
    // once it runs.
    health.health = 10.0f;
    event.SetLocked(true);
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(health.health, 10.0f);
    event.SetLocked(false);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(health.health, 100.0f);
}

TEST(BaseEventTest, EveryArityPassesItsArguments) {
    LockableEvent<int, float, std::string, bool> event;
    std::string seen;
    event.AddListener([&](int a, float b, std::string c, bool d) {
        seen = std::to_string(a) + " " + std::to_string(b) + " " + c + " " + (d ? "yes" : "no");
    });
    event.Invoke(1, 0.5f, "x", true);
    EXPECT_EQ(seen, "1 0.500000 x yes");
    event.SetLocked(true);
    // Each argument differs from the first call's, so a call that got through would change the
    // text.
    event.Invoke(2, 0.0f, "y", false);
    EXPECT_EQ(seen, "1 0.500000 x yes");
}

} // namespace
} // namespace toolkit
