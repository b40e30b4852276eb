/*
 * Runs a physics character on a small platform and checks grounding, walking, jumping and the
 * landing and airborne events. The constructor builds the ground, sets up the character while
 * inactive and attaches the event counters before switching it on, so the first landing is
 * counted. Most tests set inputs on the avatar, step frames and then read the body's velocity, the
 * pose or the counters.
 */
#include "toolkit/character/CharacterBasicController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A capsule character standing on a 4 x 4 platform whose top is y = 0 and whose +x edge is at
// x = 2; below it, far down, a wide floor.
class CharacterBasicControllerTest : public testing::CharacterFixture {
protected:
    CharacterBasicControllerTest() {
        AddBox("Platform", {0, -0.5f, 0}, {4, 1, 4});
        AddBox("Floor", {0, -20.5f, 0}, {100, 1, 100});
        avatar =
            &MakeAvatar("Hero", {{"Movement", InputType::Direction}, {"Jump", InputType::Button}});
        engine::SceneObject& hero = avatar->sceneObject();
        hero.SetActive(false);
        body = &hero.AddComponent<engine::Rigidbody>();
        // Keeps contacts from tipping the capsule over; the heading comes from the controller.
        body->constraints = engine::kFreezeRotation;
        auto& capsule = hero.AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};
        capsule.radius = 0.3f;
        controller = &hero.AddComponent<CharacterBasicController>();
        // The listener stores the counter's address, so the counter has to be a fixture member and
        // not a local of this constructor.
        lands.Watch(controller->OnLand);
        airbornes.Watch(controller->OnAirborne);
        hero.SetActive(true);
    }

    void AddBox(const std::string& name, const Vector3& position, const Vector3& size) {
        engine::SceneObject& box = world.scene().CreateObject(name);
        box.transform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().size = size;
    }
    void Walk(float x, float y) { avatar->Input("Movement").Direction = {x, y}; }

    AvatarOverallInput* avatar = nullptr;
    engine::Rigidbody* body = nullptr;
    CharacterBasicController* controller = nullptr;
    testing::EventCount lands;
    testing::EventCount airbornes;
};

TEST_F(CharacterBasicControllerTest, LandsOnceStandingAndGoesAirborneOnceOffTheLedge) {
    Frame(10);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_EQ(lands.calls, 1);
    EXPECT_EQ(airbornes.calls, 0);
    Walk(1, 0);
    Frame(100); // 2 units per second: off the edge after about a second
    EXPECT_LT(avatar->transform().position().y, -1.0f);
    EXPECT_EQ(airbornes.calls, 1);
    // The floor's top lies 20 units below the platform, too far to reach in the time left after
    // the edge, so no second landing is due.
    EXPECT_EQ(lands.calls, 1) << "its own capsule never grounds it";
}

TEST_F(CharacterBasicControllerTest, ForwardWithYawNinetyWalksAlongPlusXAtMoveSpeed) {
    const struct {
        Quaternion look;
        const char* name;
    } looks[] = {{Quaternion::Euler(0, 90, 0), "level"}, {Quaternion::Euler(60, 90, 0), "pitched"}};
    // Both looks must give the same result: only yaw steers, so the 60 degree pitch neither slows
    // the walk nor tilts the body.
    for (const auto& c : looks) {
        avatar->LookRotation = c.look;
        Walk(0, 1);
        Frame(2);
        controller->FixedUpdate(); // the velocity as set, before the floor's friction acts
        const Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, controller->MoveSpeed, 1e-4f) << c.name;
        EXPECT_NEAR(v.z, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(avatar->transform().eulerAngles().y, 90.0f, 1e-3f) << c.name;
        EXPECT_NEAR(avatar->transform().eulerAngles().x, 0.0f, 1e-3f) << "no pitch " << c.name;
    }
}

TEST_F(CharacterBasicControllerTest, JumpSetsTheUpwardSpeedOnlyFromTheGround) {
    Frame(10);
    avatar->Input("Jump").SetIsPressed(true);
    Frame();
    EXPECT_NEAR(body->velocity().y, controller->JumpPower, 0.2f);
    // Jump is still held down through these frames. If it acted in the air, the upward speed would
    // be set back to JumpPower instead of falling with gravity.
    Frame(10);
    EXPECT_FALSE(controller->IsGrounded());
    EXPECT_LT(body->velocity().y, controller->JumpPower - 0.5f) << "no jump while airborne";
}

TEST_F(CharacterBasicControllerTest, IsGroundedRaisesOnlyOnChange) {
    // The flag is already false, so this raises nothing; of the four calls only the second and the
    // last change it.
    controller->SetIsGrounded(false);
    controller->SetIsGrounded(true);
    controller->SetIsGrounded(true);
    controller->SetIsGrounded(false);
    EXPECT_EQ(lands.calls, 1);
    EXPECT_EQ(airbornes.calls, 1);
}

} // namespace
} // namespace toolkit
