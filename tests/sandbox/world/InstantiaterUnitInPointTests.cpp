// Character spawning from a card press to the body on the field, through the
// real menu widgets: where a tap spawns and where it does not, the limit, and
// the drag system being switched off while a card is loaded.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/Unit.h"
#include "tests/sandbox/world/SpawnFixture.h"

namespace sandbox::testing {
namespace {

class InstantiaterUnitInPointTest : public SpawnFixture {
protected:
    // The enum value is the card's index, for example Apple is card 1 and Corn card 2.
    // TypeRagdoll::None has no card and must not be passed.
    void PressCard(TypeRagdoll kind) { TapWidget(*characterCards[static_cast<std::size_t>(kind)]); }

    // Where a tap on `wall` puts a new thing: under the finger, in the plane z = 0.
    engine::Vector3 OnPlayPlane(const engine::Vector3& wall) const {
        const engine::Vector3 eye = camera->transform().position();
        // Share of the way from the eye to the wall at which z becomes 0. With an eye at z = -10
        // and a wall point at z = 2.5, t is 10 / 12.5 = 0.8. The two depths must differ, or this
        // divides by zero.
        const float t = -eye.z / (wall.z - eye.z);
        return eye + (wall - eye) * t;
    }

    Unit& Spawned(std::size_t id) {
        return *registry->sceneObjects.at(id)->sceneObject().GetComponentInChildren<Unit>(true);
    }
};

TEST_F(InstantiaterUnitInPointTest, StartsUnloadedWhateverTheSceneStored) {
    EXPECT_FALSE(units->IsUnitLoaded());
    EXPECT_EQ(units->_currentRagdoll, TypeRagdoll::None);
    EXPECT_TRUE(drag->enabled());
}

TEST_F(InstantiaterUnitInPointTest, ACardPressLoadsItsKindAndSuspendsDragging) {
    PressCard(TypeRagdoll::Apple);
    EXPECT_EQ(units->_currentRagdoll, TypeRagdoll::Apple);
    EXPECT_EQ(units->_cardObject.get(), characterCards[1]);
    EXPECT_FALSE(drag->enabled());
}

TEST_F(InstantiaterUnitInPointTest, ATapOnFreeBackgroundSpawnsAtDepthZeroTurnedAQuarterAboutY) {
    PressCard(TypeRagdoll::Apple);
    // As with props, the spawn belongs to the press. Everything up to the release below is checked
    // with the finger still down.
    Down(ScreenOf(FreeSpot()));

    ASSERT_EQ(registry->sceneObjects.size(), 1u);
    Unit& unit = Spawned(0);
    const engine::Vector3 expected = OnPlayPlane(FreeSpot());
    const engine::Vector3 at = unit.transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_EQ(at.z, 0.0f);
    // Compares the rotations by the angle between them, because one rotation can be written as
    // several sets of Euler angles.
    EXPECT_NEAR(
        engine::Quaternion::Angle(unit.transform().rotation(), engine::Quaternion::Euler(0, 90, 0)),
        0.0f, 0.01f);
    EXPECT_EQ(unit._typeRagdoll, TypeRagdoll::Apple);
    EXPECT_TRUE(unit.puppetHolder->activeSelf());
    EXPECT_FALSE(units->IsUnitLoaded());
    // The limit is counted per kind under the same index as the card, so Apple's remaining count
    // is read at 1.
    EXPECT_EQ(limiter->GetMaxCountObject(1), 0);
    Up();
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(characterCards[1]->counterText->text, "0");
}

TEST_F(InstantiaterUnitInPointTest, HoldingCarriesTheNewBodyKinematicallyAndReleaseLetsItFall) {
    PressCard(TypeRagdoll::Pilkin);
    Down(ScreenOf(FreeSpot()));
    // One step lets the held state reach the body before it is inspected.
    world.Step(1, kDt);
    engine::Rigidbody& body = *Spawned(0).ragdoll->pivot;
    EXPECT_TRUE(body.isKinematic);
    // `isActive` is a separate switch from the component's enabled state, which the other tests
    // check: it is off while the new body is carried and on again after the release.
    EXPECT_FALSE(drag->isActive);

    const engine::Vector3 target = FreeSpot() + engine::Vector3(-4, 3, 0);
    Move(ScreenOf(target));
    world.Step(1, kDt);
    // The finger points at `target`, which lies at the background's depth, while the body travels
    // in the plane z = 0. The expected place is therefore the projected point and not `target`
    // itself.
    EXPECT_NEAR(body.position().x, OnPlayPlane(target).x, 0.01f);
    EXPECT_NEAR(body.position().y, OnPlayPlane(target).y, 0.01f);

    Up();
    // Taken after the release and before any step, so the drop measured below is due to the fall
    // alone.
    const float released = body.position().y;
    world.Step(20, kDt);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(drag->isActive);
    EXPECT_FALSE(ragdollCreator->currentUnit);
    EXPECT_LT(body.position().y, released - 0.1f);
}

// Three ways for a tap to find no free background: something nearer is hit, the menu covers the
// spot, or the ray meets nothing in its layer mask.
enum class Miss { OnABodyInFrontOfTheBackground, OnAWidgetOverTheBackground, ThatHitsNothing };

class InstantiaterUnitInPointMissTest : public InstantiaterUnitInPointTest,
                                        public ::testing::WithParamInterface<Miss> {
protected:
    // Sets the field up for the miss and answers where to tap.
    engine::Vector2 Prepare() {
        switch (GetParam()) {
        case Miss::OnABodyInFrontOfTheBackground:
            // At z = 0 the crate lies between the camera and the background, so the ray reaches it
            // first.
            AddBox("Crate", {1, 1, 0}, {1, 1, 1});
            return ScreenOf({1, 1, 0});
        case Miss::OnAWidgetOverTheBackground: {
            const engine::Rect menu = slidingPanel->GetScreenRect();
            return {menu.x + 20, menu.y + 20}; // the panel's bare bottom
        }
        case Miss::ThatHitsNothing:
            // The mask now holds only layer 7, so the ray passes through the background.
            units->layers = 1u << 7; // the background is on layer 0
            break;
        }
        return ScreenOf(FreeSpot());
    }
};

TEST_P(InstantiaterUnitInPointMissTest, LeavesTheCardLoadedAndTheNextFreeTapSpawns) {
    PressCard(TypeRagdoll::Pilkin);
    // Prepare runs after the card press, so the crate or the narrowed mask affects only the tap
    // and not the loading.
    Tap(Prepare());
    EXPECT_TRUE(registry->sceneObjects.empty());
    EXPECT_EQ(units->_currentRagdoll, TypeRagdoll::Pilkin);
    EXPECT_FALSE(drag->enabled());

    // Opens the mask to every layer again. Without this the layer case would miss a second time;
    // the other two cases don't depend on it.
    units->layers = 0xFFFFFFFFu;
    TapWorld(FreeSpot() + engine::Vector3(6, 0, 0));
    EXPECT_EQ(registry->sceneObjects.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Taps, InstantiaterUnitInPointMissTest,
                         ::testing::Values(Miss::OnABodyInFrontOfTheBackground,
                                           Miss::OnAWidgetOverTheBackground,
                                           Miss::ThatHitsNothing));

TEST_F(InstantiaterUnitInPointTest, TwoQuickTapsAfterOnePressSpawnOne) {
    PressCard(TypeRagdoll::Pilkin);
    TapWorld(FreeSpot());
    // The first tap used up the card, so this one finds nothing loaded. Pilkin starts with 2, and
    // a remaining count of 1 shows that only one was charged.
    TapWorld(FreeSpot() + engine::Vector3(5, 0, 0));
    EXPECT_EQ(registry->sceneObjects.size(), 1u);
    EXPECT_EQ(limiter->GetMaxCountObject(0), 1);
}

TEST_F(InstantiaterUnitInPointTest, AKindWithNothingLeftRefusesTheNextPress) {
    PressCard(TypeRagdoll::Corn);
    TapWorld(FreeSpot());
    // Guards the premise: a single Corn must exhaust its kind, or the second press would be a
    // legal one.
    ASSERT_EQ(characterCards[2]->counterText->text, "0");
    PressCard(TypeRagdoll::Corn);
    // A refused card may still be fading, so its colour is compared after half a second.
    Wait(0.5f);
    EXPECT_FALSE(units->IsUnitLoaded());
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(SameColour(characterCards[2]->color(), kBase));
    TapWorld(FreeSpot());
    EXPECT_EQ(registry->sceneObjects.size(), 1u);
}

TEST_F(InstantiaterUnitInPointTest, SwitchingCategoryDropsTheLoadedCardAndRestoresDragging) {
    PressCard(TypeRagdoll::Pilkin);
    TapWidget(*toggleObjects);
    EXPECT_FALSE(units->IsUnitLoaded());
    EXPECT_TRUE(drag->enabled());
    // The tap proves that the kind is really forgotten and that the menu has not merely changed
    // its look.
    TapWorld(FreeSpot());
    EXPECT_TRUE(registry->sceneObjects.empty());
}

TEST_F(InstantiaterUnitInPointTest, ASpawnWithNoCardLoadedTakesNothingFromTheLimit) {
    // Writing the field directly skips the card press, so no card is there to be charged. The body
    // still spawns, but Pilkin's count stays at its starting value of 2.
    units->_currentRagdoll = TypeRagdoll::Pilkin; // loaded without a card
    TapWorld(FreeSpot());
    EXPECT_EQ(registry->sceneObjects.size(), 1u);
    EXPECT_EQ(limiter->GetMaxCountObject(0), 2);
    EXPECT_FALSE(units->IsUnitLoaded());
}

} // namespace
} // namespace sandbox::testing
