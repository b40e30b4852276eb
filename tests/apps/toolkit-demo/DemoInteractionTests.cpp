// Interaction on the course end to end: scripted keys walk the character to the hovering cart,
// seat it, drive, leave and pick up the lamp at the end of the ride; the dumps show focus,
// prompts, the seat, who holds the player rig and which layout is in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/apps/toolkit-demo/ToolkitDemoFixture.h"

namespace {

using nlohmann::json;

// Adds lookups for the dump's interaction section to the shared fixture. Paths follow the current
// parent: the hero is "Hero" on foot and "Cart/Seat/Hero" when seated, the lamp "Lamp" or
// "Hero/Lamp". A lookup therefore also checks where the object hangs.
class DemoInteractionTest : public app_testing::ToolkitDemoFixture {
protected:
    // The list is one of "senders", "receivers", "seats" or "pickups". A missing entry throws, so
    // a wrong path cannot pass for a false or null value.
    static const json& Entry(const json& dump, const std::string& list, const std::string& path) {
        for (const json& entry : dump.at("interaction").at(list)) {
            if (entry.at("path") == path) {
                return entry;
            }
        }
        throw std::out_of_range("no " + list + " entry " + path);
    }
    static const json& Rig(const json& dump) { return dump.at("interaction").at("rigs").at(0); }
    // Whether the prompt of that name is up.
    static bool Shows(const json& dump, const std::string& prompt) {
        return Object(dump, "Prompts/" + prompt).at("active");
    }
    static double Glow(const json& dump, const std::string& path) {
        return Object(dump, path).at("components").at("ObjectColorVisual").at("EmissionPower");
    }
    // Walks the character from the start to the cart's side, looking down at it by frame 50.
    static json WalkToTheCart() {
        // The 450 pixels to the left make a quarter turn at the mouse's 0.2 degrees a pixel, and
        // the 125 down tilt the view. The turn comes before W so that the walk already heads for
        // the cart, for 33 frames or 0.66 s.
        return {
            {{"frame", 10}, {"mouseMotion", {{"dx", -450}, {"dy", -125}}}},
            {{"frame", 12}, {"keyDown", "w"}},
            {{"frame", 45}, {"keyUp", "w"}},
        };
    }
    // The events of both lists, in frame order.
    static json Then(json events, const json& more) {
        // The first list arrives by value, so the merge works on its own copy.
        events.insert(events.end(), more.begin(), more.end());
        // A stable sort keeps events of the same frame in the order they were written, such as a
        // dump listed ahead of the key press at frame 50. Events from the second list may also
        // fall early: the gamepad connects at frame 5, ahead of the walk's first event at 10.
        std::stable_sort(events.begin(), events.end(), [](const json& a, const json& b) {
            return a.at("frame").get<int>() < b.at("frame").get<int>();
        });
        return events;
    }
    // Throws for an unknown avatar, so expecting false cannot succeed just because the path is
    // wrong.
    static bool HasPlayer(const json& dump, const std::string& path) {
        for (const json& avatar : dump.at("avatars")) {
            if (avatar.at("path") == path) {
                return avatar.at("HasPlayer");
            }
        }
        throw std::out_of_range("no avatar " + path);
    }
};

TEST_F(DemoInteractionTest, WalkToTheCartRideItLeaveAndPickUpTheLamp) {
    // Each stage ends in a dump, and the next key comes at that frame or later. The stages depend
    // on each other: a change in the drive moves the spot where the hero gets out, and with it the
    // walk to the lamp.
    const json events = Then(
        WalkToTheCart(),
        {
            {{"frame", 50}, {"dump", At("focused.json")}},
            {{"frame", 50}, {"keyDown", "e"}}, // held for a while: the cart must not let go at once
            {{"frame", 54}, {"keyUp", "e"}},
            {{"frame", 56}, {"dump", At("seated.json")}},
            {{"frame", 60}, {"keyDown", "w"}},
            {{"frame", 80}, {"keyDown", "d"}},
            {{"frame", 95}, {"keyUp", "d"}},
            {{"frame", 130}, {"keyUp", "w"}},
            {{"frame", 131}, {"dump", At("driven.json")}},
            {{"frame", 150}, {"key", "e"}},
            {{"frame", 156}, {"dump", At("left.json")}},
            {{"frame", 160}, {"keyDown", "w"}},
            {{"frame", 170}, {"keyUp", "w"}},
            {{"frame", 185}, {"dump", At("lamp.json")}},
            {{"frame", 185}, {"key", "e"}},
            {{"frame", 190}, {"dump", At("picked.json")}},
            {{"frame", 190}, {"keyDown", "w"}}, // carry it off its pedestal
            {{"frame", 200}, {"keyUp", "w"}},
            {{"frame", 205}, {"dump", At("carried.json")}},
            {{"frame", 205}, {"key", "q"}},
            {{"frame", 230}, {"dump", At("dropped.json")}},
        });
    const app_testing::RunResult result = Run(events, 235, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json focused = Dump("focused.json");
    EXPECT_EQ(Entry(focused, "senders", "Hero").at("receiver"), "Cart");
    // The count and the list are both checked, so a second sender or a stale entry would show up.
    EXPECT_EQ(Entry(focused, "receivers", "Cart").at("focusCount"), 1);
    EXPECT_EQ(Entry(focused, "receivers", "Cart").at("focusedBy"), json::array({"Hero"}));
    EXPECT_TRUE(Shows(focused, "PromptRide"));
    EXPECT_EQ(Object(focused, "Prompts/PromptRide/Label").at("components").at("Text").at("text"),
              "E / (X)  Ride the cart");
    EXPECT_GT(Glow(focused, "Cart"), 0.0) << "highlighted";
    EXPECT_EQ(Rig(focused).at("holder"), "Hero");

    const json seated = Dump("seated.json");
    EXPECT_EQ(Entry(seated, "seats", "Cart/Seat").at("occupant"), "Cart/Seat/Hero");
    // The rig stays a child of the hero and moves into the seat with it, while the holder changes
    // to the cart. Path and holder are thus separate facts.
    EXPECT_EQ(Rig(seated).at("path"), "Cart/Seat/Hero/Rig");
    EXPECT_EQ(Rig(seated).at("holder"), "Cart");
    EXPECT_EQ(Rig(seated).at("layout"), "CartLayout");
    // Exactly one of the two avatars has the player: the cart during the ride, the hero after it.
    EXPECT_TRUE(HasPlayer(seated, "Cart"));
    EXPECT_FALSE(HasPlayer(seated, "Cart/Seat/Hero"));
    EXPECT_EQ(Entry(seated, "receivers", "Cart").at("focusCount"), 0) << "the rider looks no more";
    EXPECT_EQ(Glow(seated, "Cart"), 0.0);
    EXPECT_FALSE(Shows(seated, "PromptRide"));
    EXPECT_TRUE(Shows(seated, "PromptLeave"));

    const json driven = Dump("driven.json");
    const json& cart = Object(driven, "Cart");
    EXPECT_LT(cart.at("position").at(2).get<double>(), -5.0) << "driven forward, along -z";
    // Facing -z is a yaw of 180 degrees, and steering right increases it, so D held for 15 frames
    // must add more than 15 degrees.
    EXPECT_GT(cart.at("rotation").at(1).get<double>(), 195.0) << "steered to the right";
    EXPECT_EQ(Object(driven, "Cart/Seat/Hero").at("position").at(1), 0.7) << "on the seat";

    const json left = Dump("left.json");
    EXPECT_FALSE(Entry(left, "seats", "Cart/Seat").at("occupied"));
    // Leaving undoes the whole handover: the hero is back at the scene's root, with its rig, its
    // layout and the player.
    EXPECT_EQ(Rig(left).at("path"), "Hero/Rig");
    EXPECT_EQ(Rig(left).at("holder"), "Hero");
    EXPECT_EQ(Rig(left).at("layout"), "HeroLayout");
    EXPECT_TRUE(HasPlayer(left, "Hero"));
    EXPECT_FALSE(HasPlayer(left, "Cart"));
    EXPECT_FALSE(Shows(left, "PromptLeave"));

    const json lamp = Dump("lamp.json");
    EXPECT_EQ(Entry(lamp, "senders", "Hero").at("receiver"), "Lamp");
    EXPECT_TRUE(Shows(lamp, "PromptPickUp"));
    const json picked = Dump("picked.json");
    EXPECT_EQ(Entry(picked, "pickups", "Hero/Lamp").at("carrier"), "Hero");
    // Compares with JSON null: the sender exists but has no receiver. Had the carried lamp still
    // been hit, it would be named here.
    EXPECT_EQ(Entry(picked, "senders", "Hero").at("receiver"), nullptr)
        << "a carried lamp is out of the casts";
    const json carried = Dump("carried.json");
    // Measured against the picked dump, so it shows the ten frames of walking moved the lamp and
    // not just the act of picking it up.
    EXPECT_LT(Object(carried, "Hero/Lamp").at("position").at(0).get<double>(),
              Object(picked, "Hero/Lamp").at("position").at(0).get<double>() - 0.3)
        << "carried along -x";
    const json dropped = Dump("dropped.json");
    // The lamp is found under its bare path again, which shows that dropping it detached it from
    // the hero.
    EXPECT_EQ(Entry(dropped, "pickups", "Lamp").at("carrier"), nullptr);
    EXPECT_LT(Object(dropped, "Lamp").at("position").at(1).get<double>(), 0.5) << "fell down";
}

TEST_F(DemoInteractionTest, AGamepadSeatsDrivesAndLeaves) {
    // The same ride on the gamepad: x presses stand in for E, the left stick's y for the throttle
    // and its x for steering. The negative x steers left, the opposite way to the keyboard test.
    const json events =
        Then(WalkToTheCart(),
             {
                 {{"frame", 5}, {"gamepadConnect", true}},
                 {{"frame", 50}, {"gamepadButton", {{"button", "x"}, {"down", true}}}},
                 {{"frame", 53}, {"gamepadButton", {{"button", "x"}, {"down", false}}}},
                 {{"frame", 56}, {"dump", At("seated.json")}},
                 {{"frame", 60}, {"gamepadAxis", {{"axis", "lefty"}, {"value", 1.0}}}},
                 {{"frame", 60}, {"gamepadAxis", {{"axis", "leftx"}, {"value", -0.6}}}},
                 {{"frame", 100}, {"gamepadAxis", {{"axis", "lefty"}, {"value", 0.0}}}},
                 {{"frame", 100}, {"gamepadAxis", {{"axis", "leftx"}, {"value", 0.0}}}},
                 {{"frame", 101}, {"dump", At("driven.json")}},
                 {{"frame", 110}, {"gamepadButton", {{"button", "x"}, {"down", true}}}},
                 {{"frame", 113}, {"gamepadButton", {{"button", "x"}, {"down", false}}}},
             });
    // Ends seven frames after x is released for the second time, so the end dump can serve as the
    // check for leaving.
    const app_testing::RunResult result = Run(events, 120, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const json seated = Dump("seated.json");
    EXPECT_EQ(Rig(seated).at("holder"), "Cart");
    const json driven = Dump("driven.json");
    const json& cart = Object(driven, "Cart");
    EXPECT_LT(cart.at("position").at(2).get<double>(), -1.0) << "driven forward, along -z";
    // Left steering lowers the yaw from 180 degrees, so it has to fall below 170.
    EXPECT_LT(cart.at("rotation").at(1).get<double>(), 170.0) << "steered to the left";
    const json& end = result.dump;
    EXPECT_EQ(Rig(end).at("holder"), "Hero");
    EXPECT_FALSE(Entry(end, "seats", "Cart/Seat").at("occupied"));
}

} // namespace
