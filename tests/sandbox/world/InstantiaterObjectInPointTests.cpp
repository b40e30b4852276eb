// Prop spawning from a card press to the prop on the field.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "tests/sandbox/world/SpawnFixture.h"

namespace sandbox::testing {
namespace {

class InstantiaterObjectInPointTest : public SpawnFixture {
protected:
    // The prop cards belong to the objects category, so it is opened before a test presses one.
    InstantiaterObjectInPointTest() { TapWidget(*toggleObjects); }

    void PressCard(int number) { TapWidget(*propCards[static_cast<std::size_t>(number)]); }
    // The id doubles as the index into the registry. `at` throws when nothing was spawned under
    // it, which fails the test instead of reading past the end.
    engine::SceneObject& Spawned(std::size_t id) {
        return registry->sceneObjects.at(id)->sceneObject();
    }
};

TEST_F(InstantiaterObjectInPointTest, StartsUnloadedWhateverTheSceneStored) {
    EXPECT_FALSE(objects->IsLoaded());
    EXPECT_EQ(objects->_currentObject, -1);
}

TEST_F(InstantiaterObjectInPointTest, ATapOnFreeBackgroundSpawnsTheCardsPropAtDepthZeroUnrotated) {
    PressCard(1);
    EXPECT_EQ(objects->_currentObject, 1);
    EXPECT_TRUE(drag->enabled()); // props leave dragging alone
    // Only the press is sent here: the prop must exist, and the card must be unloaded, before the
    // finger lifts.
    Down(ScreenOf(FreeSpot()));

    ASSERT_EQ(registry->sceneObjects.size(), 1u);
    engine::SceneObject& prop = Spawned(0);
    EXPECT_EQ(prop.templatePath(), "templates/props/b.json");
    EXPECT_EQ(prop.transform().position().z, 0.0f);
    EXPECT_EQ(prop.transform().rotation(), engine::Quaternion::identity());
    EXPECT_FALSE(objects->IsLoaded());
    Up();
    // The card fades back to its base colour over time, so the colour is compared only after a
    // wait.
    Wait(0.4f);
    EXPECT_TRUE(SameColour(propCards[1]->color(), kBase));
}

TEST_F(InstantiaterObjectInPointTest, AReleaseAfterHoldingMakesTheNewPropDynamic) {
    PressCard(0);
    Down(ScreenOf(FreeSpot()));
    auto& controller = *Spawned(0).GetComponent<ObjectController>();
    // The finger moves 3 m to the left while still down, so the release ends a real hold and not
    // just a tap.
    Move(ScreenOf(FreeSpot() + engine::Vector3(-3, 0, 0)));
    Up();
    EXPECT_FALSE(controller.rigidbody->isKinematic);
    EXPECT_TRUE(controller.rigidbody->useGravity);
    EXPECT_FALSE(objectCreator->currenObject);
}

TEST_F(InstantiaterObjectInPointTest, ATapOnAPropInFrontOfTheBackgroundDoesNotSpawn) {
    PressCard(0);
    TapWorld(FreeSpot());
    PressCard(0);
    const engine::Vector3 first = Spawned(0).transform().position();
    // The prop stands at z = 0, in front of the background, so this tap hits the prop first. The
    // count stays at 1 and the second card press remains loaded for a later tap.
    TapWorld(first);
    EXPECT_EQ(registry->sceneObjects.size(), 1u);
    EXPECT_TRUE(objects->IsLoaded());
}

TEST_F(InstantiaterObjectInPointTest, PressingAnotherCardReplacesTheLoadedOne) {
    PressCard(0);
    PressCard(1);
    // Both fades need time: the first card back to base, the second to selected.
    Wait(0.4f);
    EXPECT_EQ(objects->_currentObject, 1);
    EXPECT_TRUE(SameColour(propCards[0]->color(), kBase));
    EXPECT_TRUE(SameColour(propCards[1]->color(), kSelected));
}

TEST_F(InstantiaterObjectInPointTest, SwitchingCategoryDropsTheLoadedProp) {
    PressCard(0);
    // Opening the other category is enough to unload; no tap on the field is involved.
    TapWidget(*toggleCharacter);
    EXPECT_FALSE(objects->IsLoaded());
}

} // namespace
} // namespace sandbox::testing
