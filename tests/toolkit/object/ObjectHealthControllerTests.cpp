/*
 * Pins down which events a health write raises, in what order, and when the new value is stored.
 * The fixture's listeners turn the events into text lines, most of them ending in the health read
 * back at that moment, so a value stored too early would show up as a wrong number after the "@".
 * Tests seed the public fields directly, which raises nothing, then call the setters and compare
 * the whole list.
 */
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/ObjectHealthController.h"

namespace toolkit {
namespace {

// Records every health event as it is raised, with the health a listener reads then.
class ObjectHealthControllerTest : public ::testing::Test {
protected:
    ObjectHealthControllerTest() {
        RegisterToolkitTypes();
        // Makes a listener for the events without arguments. The name is captured by copy because
        // the listener lives on after this constructor has returned.
        auto record = [this](const std::string& name) {
            return [this, name] {
                events.push_back(name + " @" + Read());
            };
        };
        health.OnHealthChanged.AddListener([this](float from, float to) {
            events.push_back("Changed " + Number(from) + "->" + Number(to) + " @" + Read());
        });
        health.OnMaxHealthChanged.AddListener([this](float from, float to) {
            events.push_back("MaxChanged " + Number(from) + "->" + Number(to));
        });
        health.OnHealthIncreased.AddListener(record("Increased"));
        health.OnHealthDecreased.AddListener(record("Decreased"));
        health.OnDeath.AddListener(record("Death"));
        health.OnResurrect.AddListener(record("Resurrect"));
    }
    // Cuts off the fraction to keep the lines short, 30.0 becoming "30"; the health values used
    // with it are whole numbers, so nothing is lost.
    static std::string Number(float value) { return std::to_string(static_cast<int>(value)); }
    std::string Read() const { return Number(health.Health()); }

    engine::World world;
    // Needs world to be constructed already, so it has to be declared after it.
    ObjectHealthController& health =
        world.scene().CreateObject("Body").AddComponent<ObjectHealthController>();
    std::vector<std::string> events;
};

TEST_F(ObjectHealthControllerTest, HealthWritesRaiseTheirEventsInOrderAndStoreLast) {
    struct Case {
        float start;
        float written;
        float stored;
        std::vector<std::string> events;
    };
    // The maximum starts at 100, so writing 150 at 100 clamps to 100, is no change and raises
    // nothing. Writing -5 at 30 clamps to 0: Changed comes first, then Death, then Decreased, and
    // all three still read 30 because the store comes last.
    const std::vector<Case> cases = {
        {100, 150, 100, {}},
        {30, -5, 0, {"Changed 30->0 @30", "Death @30", "Decreased @30"}},
        {0, 10, 10, {"Changed 0->10 @0", "Resurrect @0", "Increased @0"}},
        {0, 0, 0, {}},
        {50, 60, 60, {"Changed 50->60 @50", "Increased @50"}},
        {50, 20, 20, {"Changed 50->20 @50", "Decreased @50"}},
    };
    for (const Case& c : cases) {
        // Set through the field to skip the clamping and events of SetHealth.
        health.health = c.start;
        events.clear();
        health.SetHealth(c.written);
        EXPECT_EQ(health.Health(), c.stored) << c.start << " <- " << c.written;
        EXPECT_EQ(events, c.events) << c.start << " <- " << c.written;
    }
}

TEST_F(ObjectHealthControllerTest, MaximumWritesClampTheHealthWithItsEvents) {
    health.health = 70;
    health.SetMaxHealth(40);
    // The maximum's own event comes first; then 70 no longer fits under 40 and is lowered with the
    // same events as a direct write.
    EXPECT_EQ(events, (std::vector<std::string>{"MaxChanged 100->40", "Changed 70->40 @70",
                                                "Decreased @70"}));
    events.clear();
    health.SetMaxHealth(80); // raising the maximum changes nothing else
    EXPECT_EQ(events, (std::vector<std::string>{"MaxChanged 40->80"}));
    events.clear();
    // The negative maximum becomes 0, which drags the health from 40 to 0 and therefore counts as
    // a death.
    health.SetMaxHealth(-1);
    EXPECT_EQ(health.MaxHealth(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"MaxChanged 80->0", "Changed 40->0 @40",
                                                "Death @40", "Decreased @40"}));
    events.clear();
    // The maximum is already 0, so writing it again is no change.
    health.SetMaxHealth(0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ObjectHealthControllerTest, NormalizedHealthIsZeroWithoutAMaximum) {
    health.health = 25;
    EXPECT_FLOAT_EQ(health.NormalizedHealth(), 0.25f);
    // 25 / 0 would not be finite, so the ratio has to be fixed at 0 here.
    health.maxHealth = 0;
    EXPECT_EQ(health.NormalizedHealth(), 0.0f);
    health.maxHealth = -3; // a stored value is taken as it is
    EXPECT_EQ(health.NormalizedHealth(), 0.0f);
}

TEST_F(ObjectHealthControllerTest, FullHealthAndBadValues) {
    health.health = 10;
    health.SetFullHealth();
    EXPECT_EQ(health.Health(), 100.0f);
    // NaN fails every ordered comparison, so clamping can't be relied on to catch it. Both setters
    // must throw before storing, which leaves the health at 100.
    EXPECT_THROW(health.SetHealth(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(health.SetMaxHealth(std::nanf("")), std::invalid_argument);
    EXPECT_EQ(health.Health(), 100.0f);
}

} // namespace
} // namespace toolkit
