// The playfield scene run headless with injected touches.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "sandbox/world/DummyMover.h"
#include "sandbox/world/ObjectComponent.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/RagdollComponent.h"
#include "sandbox/world/Unit.h"
#include "tests/sandbox/world/PlayfieldFixture.h"

namespace sandbox::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each test starts from a freshly loaded playfield that has run 90 frames, 1.5 seconds, so
// positions read at its start belong to bodies at rest.
class PlayfieldTest : public PlayfieldFixture {
protected:
    void SetUp() override { LoadPlayfield(); }

    // Where a touch lands: the tag of the first collider under the pixel.
    std::string TagUnder(Vector2 pixel) const {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(camera->ScreenPointToRay(Vector3(pixel)), hit)) {
            return "";
        }
        return hit.collider->tag();
    }
    // Returns the first component with that name. It throws on a miss because a reference cannot
    // be null and the ASSERT macros work only in functions returning void.
    template <typename T> T& Named(const std::string& name) {
        for (T* component : world.scene().template FindComponents<T>()) {
            if (component->name() == name) {
                return *component;
            }
        }
        throw std::runtime_error("no " + name + " on the playfield");
    }
    // Unprojects the pointer at the drag's selectionDistance, which makes the result comparable
    // with originalScreenTargetPosition. Call it only while a drag holds something, as the depth
    // belongs to that grab.
    Vector3 FingerAtGrabDepth() const {
        const Vector2 pointer = engine::Input::primaryPointerPosition();
        return camera->ScreenToWorldPoint({pointer.x, pointer.y, drag->selectionDistance});
    }
    // A pixel of open sky above the field.
    static constexpr Vector2 kSky{640, 650};
};

TEST_F(PlayfieldTest, TheCameraLooksAlongPlusZFromTheNegativeSideAtABackgroundField) {
    EXPECT_LT(camera->transform().position().z, 0.0f);
    // A forward vector has length 1, so a z this close to 1 leaves practically nothing for a tilt
    // in x or y.
    EXPECT_NEAR(camera->transform().forward().z, 1.0f, 1e-5f);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_NE(camera->GetComponent<DummyMover>(), nullptr);
    EXPECT_EQ(drag->cameraHandler.get(), handler);
    EXPECT_TRUE(handler->isBlock);
    // Panning and zooming need a touch that began on this tag, so the tests that press kSky rely
    // on this check.
    EXPECT_EQ(TagUnder(kSky), "Background") << "the backdrop";
    EXPECT_EQ(TagUnder(PixelOf({-4, 0, -1})), "Background") << "the floor in front of the field";
    ASSERT_NE(ObjectsLimeter::Instance(), nullptr);
    EXPECT_EQ(ObjectsLimeter::Instance()->_configValues, (std::vector<int>{5, 5, 5}));
}

TEST_F(PlayfieldTest, OneFingerPansOnlyAfterATouchThatBeganOnTheBackgroundAndWithinBounds) {
    const Vector3 start = handler->position();
    Down(kSky);
    ASSERT_FALSE(handler->isBlock);
    Drag(kSky, kSky + Vector2{-256, 0}, 8); // a fifth of the width: 4 units to the right
    EXPECT_NEAR(handler->position().x, start.x + 4, 1e-3f);
    EXPECT_FLOAT_EQ(handler->position().z, start.z);
    // A further 944 px left is 14.75 units at 4 units per 256 px, and the finger also drops 700
    // px, so both axes run into their upper bounds.
    Drag(kSky + Vector2{-256, 0}, kSky + Vector2{-1200, -700}, 8);
    EXPECT_FLOAT_EQ(handler->position().x, CameraHandler::BoundsX.y);
    EXPECT_FLOAT_EQ(handler->position().y, CameraHandler::BoundsY.y);
    Up();
    EXPECT_TRUE(handler->isBlock);
    // Moving right would pan the camera left, away from the bound, so an x still at the bound
    // shows that the move was ignored.
    Drag(kSky, kSky + Vector2{400, 300}, 8);
    EXPECT_FLOAT_EQ(handler->position().x, CameraHandler::BoundsX.y) << "no new touch, no pan";
}

TEST_F(PlayfieldTest, PinchZoomsOnlyAfterATouchThatBeganOnTheBackground) {
    const float fov = camera->fieldOfView;
    Down(kSky, 0);
    Down(kSky + Vector2{0, -300}, 1);
    Move(kSky + Vector2{0, -340}, 1); // 40 px further apart
    // The gap grows from 300 to 340 px and the view narrows by 4 degrees, a tenth of a degree per
    // pixel.
    EXPECT_NEAR(camera->fieldOfView, fov - 4, 1e-3f);
    // Another 300 px would take off 30 degrees more at that rate, but the lower zoom bound stops
    // it.
    Drag(kSky + Vector2{0, -340}, kSky + Vector2{0, -640}, 6, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraHandler::ZoomBounds.x);
    Up(0);
    Up(1);
    // Touching the ground from a body's side, a pinch does nothing.
    ASSERT_TRUE(handler->isBlock);
    Down(kSky + Vector2{100, -300}, 1);
    Down(kSky, 0);
    Move(kSky + Vector2{0, 200}, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, CameraHandler::ZoomBounds.x);
}

TEST_F(PlayfieldTest, TheOpeningCharactersAndPropsAreRegisteredAndCounted) {
    ASSERT_EQ(registry->sceneObjects.size(), 7u);
    for (std::size_t i = 0; i < registry->sceneObjects.size(); ++i) {
        EXPECT_EQ(registry->sceneObjects[i]->GetID(), static_cast<int>(i));
    }
    // Each kind starts at 5 and loses one place to its opening character. The other four of the
    // seven registered objects are props, which take no place.
    EXPECT_EQ(ObjectsLimeter::Instance()->_currentValues, (std::vector<int>{4, 4, 4}));
    for (Unit* unit : world.scene().FindComponents<Unit>()) {
        EXPECT_TRUE(unit->IsActive()) << unit->name() << " stands alive";
        // The height is checked as well because an active unit could still have dropped to the
        // floor while the scene settled.
        EXPECT_GT(unit->ragdoll->pivot->transform().position().y, 0.5f) << unit->name();
    }
}

TEST_F(PlayfieldTest, APropDraggedByAChildColliderKeepsTheGrabOffset) {
    ObjectController& crate = Named<ObjectController>("Crate");
    // The handle is a child with its own collider, 0.9 to the side of the crate's centre, so the
    // collider touched and the object to be dragged are different.
    auto& handle = world.scene().CreateObject("Handle", &crate.transform());
    handle.transform().SetLocalPosition({0.9f, 0, 0});
    handle.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    world.Step(2, kFrame);
    const Vector3 rest = crate.transform().position();
    const Vector2 from = PixelOf(handle.transform().position());

    Down(from);
    // The ray meets the handle, yet the selected component is the one on the crate above it.
    ASSERT_EQ(drag->selectedComponent.get(), crate.GetComponent<ObjectComponent>());
    const Vector3 grab = drag->originalScreenTargetPosition;
    Drag(from, from + Vector2{60, 120}, 30);
    // The finger rests for a second so that the crate can catch up; measured during the move, its
    // lag would look like a changed offset.
    world.Step(60, kFrame);
    const Vector3 finger = FingerAtGrabDepth();
    const Vector3 centre = crate.transform().position();
    ASSERT_GT(centre.y - rest.y, 0.5f) << "lifted by the finger";
    // Both sides are the finger's distance from the crate's centre, now and at the grab. Had the
    // crate snapped its centre to the finger, the left side would be near 0 in x instead of
    // roughly the handle's 0.9.
    EXPECT_NEAR((finger - centre).x, (grab - rest).x, 0.1f);
    EXPECT_NEAR((finger - centre).y, (grab - rest).y, 0.1f)
        << "the finger keeps its grab-time offset from the crate's centre";
    Up();
    EXPECT_FALSE(crate.GetComponent<ObjectComponent>()->isMoveing);
}

TEST_F(PlayfieldTest, ATouchedLiveCharacterGoesLimpFollowsTheFingerAndStandsAgainOnRelease) {
    Unit& unit = Named<Unit>("Apple");
    RagdollComponent* chest = nullptr;
    for (RagdollComponent* part : unit.GetComponentsInChildren<RagdollComponent>()) {
        chest = part->name() == "Chest" ? part : chest;
    }
    ASSERT_NE(chest, nullptr);
    const Vector3 start = chest->transform().position();
    const Vector2 from = PixelOf(start);

    Down(from);
    ASSERT_EQ(drag->selectedComponent.get(), chest);
    // Being limp and being killed are separate states: the hold sets the puppet to Dead while the
    // unit stays active, and the release brings the puppet back to Alive.
    EXPECT_EQ(unit.ragdoll->puppet->state(), engine::PuppetState::Dead) << "limp while held";
    EXPECT_TRUE(unit.IsActive());
    Drag(from, from + Vector2{150, 100}, 30);
    world.Step(30, kFrame);
    // The target is the chest's start plus the finger's travel since the grab. A chest at (0, 1,
    // 0) with a finger that moved (1.5, 1, 0) should be near (1.5, 2, 0).
    const Vector3 expected = start + FingerAtGrabDepth() - drag->originalScreenTargetPosition;
    // The allowed error is 35% of the way the chest has to go, so 0.7 for a travel of 2. A chest
    // that never moved would be off by the full 100% and fail.
    EXPECT_LT(Vector3::Distance(chest->transform().position(), expected),
              0.35f * Vector3::Distance(start, expected))
        << "the chest follows the finger, trailing a little under the hanging body";

    Up();
    EXPECT_EQ(unit.ragdoll->puppet->state(), engine::PuppetState::Alive);
    // Two more seconds give a delayed death or a relapse into the limp state time to show.
    world.Step(120, kFrame);
    EXPECT_TRUE(unit.IsActive()) << "a drag does not kill";
    EXPECT_EQ(unit.ragdoll->puppet->state(), engine::PuppetState::Alive);
}

} // namespace
} // namespace sandbox::testing
