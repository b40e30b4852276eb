/*
 * Checks the avatar's input table and its player flag. The table is a map built from the declared
 * Inputs list on first use, and later lookups go by name to that same map. Tests fill the list
 * either in code through MakeAvatar or from scene JSON, then look at lookups, duplicates, unknown
 * names, copying and load errors.
 */
#include "toolkit/character/AvatarOverallInput.h"

#include <gmock/gmock.h>

#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using AvatarOverallInputTest = testing::CharacterFixture;

// The listeners read HasPlayer while the event runs, so "enter 0" and "exit 1" show the old value
// still in place. Of the four calls only two raise an event: the first repeats the starting value
// false and the third repeats true.
TEST_F(AvatarOverallInputTest, HasPlayerRaisesItsEventBeforeStoringAndOnlyOnChange) {
    AvatarOverallInput& avatar = MakeAvatar("Hero", {});
    std::vector<std::string> calls;
    avatar.OnPlayerEnter.AddListener(
        [&] { calls.push_back("enter " + std::to_string(avatar.HasPlayer())); });
    avatar.OnPlayerExit.AddListener(
        [&] { calls.push_back("exit " + std::to_string(avatar.HasPlayer())); });
    avatar.SetHasPlayer(false);
    avatar.SetHasPlayer(true);
    avatar.SetHasPlayer(true);
    avatar.SetHasPlayer(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 0", "exit 1"}));
}

TEST_F(AvatarOverallInputTest, TheMapIsBuiltOnFirstUseAndNeverRebuilt) {
    AvatarOverallInput& avatar =
        MakeAvatar("Hero", {{"Movement", InputType::Direction}, {"Jump", InputType::Button}});
    // This first lookup builds the map, so the entry pushed into Inputs further down comes too
    // late to be found.
    const VirtualInputComponent& jump = avatar.Input("Jump");
    EXPECT_EQ(jump.Type, InputType::Button);
    EXPECT_EQ(avatar.Input("Movement").Type, InputType::Direction);
    avatar.Inputs.push_back(InputEntry{"Later"});
    EXPECT_FALSE(avatar.HasInput("Later"));
    // The same address proves that the entry was not recreated, so references callers keep stay
    // good across lookups.
    EXPECT_EQ(&avatar.Input("Jump"), &jump);
    EXPECT_EQ(avatar.LookRotation, engine::Quaternion::identity());
}

// Building stops at the second "A": the first one keeps its Button type, and "B" is lost although
// its own name is unique.
TEST_F(AvatarOverallInputTest, ADuplicateNameStopsTheMapThereWithAnError) {
    // The log is shared, so it is cleared first to keep lines from earlier tests out of the check.
    engine::Log::Clear();
    AvatarOverallInput& avatar = MakeAvatar(
        "Hero", {{"A", InputType::Button}, {"A", InputType::Axis}, {"B", InputType::Axis}});
    EXPECT_EQ(avatar.inputs().size(), 1u);
    EXPECT_EQ(avatar.Input("A").Type, InputType::Button);
    EXPECT_FALSE(avatar.HasInput("B"));
    const std::vector<std::string> log = engine::Log::Lines();
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back(), HasSubstr("\"A\" is declared twice"));
}

TEST_F(AvatarOverallInputTest, AnUndeclaredNameThrowsNamingAvatarAndInput) {
    AvatarOverallInput& avatar = MakeAvatar("Hero", {{"Jump", InputType::Button}});
    EXPECT_THAT([&] { avatar.Input("Fire"); },
                ThrowsMessage<std::out_of_range>(HasSubstr("\"Hero\" has no input \"Fire\"")));
}

// The OnPress listener refers to object "1", the hero itself. In the copy that target must point
// to the copy, or pressing Jump there would act on the original.
TEST_F(AvatarOverallInputTest, InputsLoadFromASceneFileWithTheirBoundEventsAndCopyApart) {
    const nlohmann::json file = nlohmann::json::parse(R"({"objects": [
        {"id": "1", "name": "Hero", "components": [{"type": "AvatarOverallInput", "Inputs": [
            {"key": "Jump", "value": {"Type": 0, "OnPress": {"listeners": [
                {"target": {"ref": "1"}, "component": "AvatarOverallInput",
                 "method": "SetEnabled"}]}}},
            {"key": "Movement", "value": {"Type": 2, "Direction": [0.5, 1]}}]}]}]})");
    engine::SceneObject& hero = *engine::SceneFile::Build(world.scene(), file, "hero.json")[0];
    auto& avatar = *hero.GetComponent<AvatarOverallInput>();
    EXPECT_EQ(avatar.Input("Movement").Direction, engine::Vector2(0.5f, 1.0f));
    EXPECT_EQ(avatar.Input("Jump").OnPress.listenerCount(), 1u);

    engine::SceneObject& copy = engine::Instantiate(hero);
    auto& copied = *copy.GetComponent<AvatarOverallInput>();
    // Different addresses show that the copy owns its inputs, while the equal Direction below
    // shows that the loaded values came along.
    EXPECT_NE(&copied.Input("Movement"), &avatar.Input("Movement"));
    EXPECT_EQ(copied.Input("Movement").Direction, engine::Vector2(0.5f, 1.0f));
    EXPECT_EQ(copied.Input("Jump").OnPress.boundListeners()[0].target.get(), &copy);
}

// Type 7 is refused while the scene is being built, before any lookup, and the message gives the
// path to the value, with 0 as the entry's index in Inputs.
TEST_F(AvatarOverallInputTest, ABadInputTypeInAFileIsAnErrorNamingThePlace) {
    const nlohmann::json file = nlohmann::json::parse(R"({"objects": [
        {"id": "1", "name": "Hero", "components": [{"type": "AvatarOverallInput",
         "Inputs": [{"key": "X", "value": {"Type": 7}}]}]}]})");
    EXPECT_THAT([&] { engine::SceneFile::Build(world.scene(), file, "hero.json"); },
                ThrowsMessage<engine::SceneFileError>(HasSubstr("/Inputs/0/value/Type")));
}

} // namespace
} // namespace toolkit
