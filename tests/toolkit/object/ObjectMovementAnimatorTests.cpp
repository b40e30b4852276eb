/*
 * Checks how a walker's movement becomes animator parameters in its own axes. The tests shift
 * transforms by hand and run a frame after each shift, so a speed is the shift divided by the
 * frame's 0.02 s. The first frame of each test gives the component a pose to measure from. Results
 * are read back from the animator through written().
 */
#include "toolkit/object/ObjectMovementAnimator.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

// A walker (turned 90 degrees about y) on a cart; its animator has DX, DY, DZ
// and a damping time of 0, so every write lands at once.
class ObjectMovementAnimatorTest : public ::testing::Test {
protected:
    ObjectMovementAnimatorTest() {
        RegisterToolkitTypes();
        // The tests give the movement component no parameter names, so these have to match the
        // ones it uses by default.
        controller->AddFloat("DX", 0).AddFloat("DY", 0).AddFloat("DZ", 0).AddFloat("MovementDamp",
                                                                                   0);
        walker.transform().SetParent(&cart.transform(), false);
        walker.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        // The animator and its controller are in place before the component that writes to them is
        // added.
        walker.AddComponent<engine::Animator>().runtimeAnimatorController = controller;
        movement = &walker.AddComponent<ObjectMovementAnimator>();
        movement->RootTransform = engine::Ref<engine::Transform>(walker.transform());
    }
    engine::Vector3 written() const {
        const auto& animator = *walker.GetComponent<engine::Animator>();
        return {animator.GetFloat("DX"), animator.GetFloat("DY"), animator.GetFloat("DZ")};
    }

    engine::World world;
    engine::Ref<engine::RuntimeAnimatorController> controller =
        engine::RuntimeAnimatorController::Create("Mover");
    engine::SceneObject& cart = world.scene().CreateObject("Cart");
    engine::SceneObject& walker = world.scene().CreateObject("Walker");
    // A pointer, unlike the references above, because the component is added in the constructor
    // body, after the types are registered and the animator exists.
    ObjectMovementAnimator* movement = nullptr;
};

TEST_F(ObjectMovementAnimatorTest, OwnMovementIsWrittenInLocalAxes) {
    world.Frame(0.02f);
    // 0.1 m along world +x per 0.02 s step: 5 m/s, which is local +z (forward) after the turn.
    for (int i = 0; i < 3; ++i) {
        walker.transform().SetPosition(walker.transform().position() + engine::Vector3(0.1f, 0, 0));
        world.Frame(0.02f);
    }
    EXPECT_NEAR(written().x, 0.0f, 1e-4f);
    EXPECT_NEAR(written().z, 5.0f, 1e-3f);
}

TEST_F(ObjectMovementAnimatorTest, MovingWithTheParentOrChangingParentsCountsNothing) {
    world.Frame(0.02f);
    for (int i = 0; i < 3; ++i) {
        // The cart moves at 0.2 / 0.02 = 10 m/s and takes the walker along, but the walker's place
        // relative to the cart does not change, so zero is expected.
        cart.transform().SetPosition(cart.transform().position() + engine::Vector3(0.2f, 0, 0));
        world.Frame(0.02f);
    }
    EXPECT_NEAR(written().magnitude(), 0.0f, 1e-4f);
    engine::SceneObject& other = world.scene().CreateObject("Other");
    other.transform().SetPosition({30, 0, 0});
    // The new parent stands at x = 30, so a position measured against the parent changes by about
    // 30 m here. Counted as movement over one 0.02 s frame, that would read as roughly 1500 m/s.
    walker.transform().SetParent(&other.transform(), true);
    world.Frame(0.02f);
    EXPECT_NEAR(written().magnitude(), 0.0f, 1e-4f);
}

} // namespace
} // namespace toolkit
