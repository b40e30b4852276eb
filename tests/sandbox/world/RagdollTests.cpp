/*
 * Checks how a ragdoll moves: blasts, pushes, carrying by its pivot, and the way it keeps to its
 * depth plane. The bodies are built from two boxes without gravity, so that any velocity seen
 * comes from the call under test. Tests call the ragdoll, step the world and compare the parts'
 * velocities with a reference body or a worked value. Deactivate and Activate switch between the
 * carried, kinematic state and the free one, and the depth behaviour depends on which of them came
 * last.
 */
#include "sandbox/world/Ragdoll.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/RagdollPosition.h"

namespace sandbox {
namespace {

constexpr float kDt = 0.02f;

// Weightless two-part bodies (pivot and a hand) built in code.
class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() { RegisterSandboxTypes(); }

    // The root stays inactive until the pivot is assigned, so the hooks find it set. The tests
    // rely on the resulting order of _parts, with the hand at index 1.
    Ragdoll& Build(const engine::Vector3& at) {
        auto& root = world.scene().CreateObject("Body");
        root.SetActive(false);
        root.transform().SetPosition(at);
        auto& pivot = AddPart(root, "Pelvis", at, 4);
        // With boxes 0.3 m wide and centres 0.6 m apart there is a gap of 0.3 m, so the parts do
        // not push each other. No joint is added between them.
        AddPart(pivot, "Hand", at + engine::Vector3(0.6f, 0, 0), 1);
        auto& ragdoll = root.AddComponent<Ragdoll>();
        ragdoll.pivot = pivot.GetComponent<engine::Rigidbody>();
        root.SetActive(true);
        return ragdoll;
    }

    engine::SceneObject& AddPart(engine::SceneObject& parent, const char* name,
                                 const engine::Vector3& at, float mass) {
        auto& part = world.scene().CreateObject(name, &parent.transform());
        // Set after parenting and in world space, so the hand's position is not added to that of
        // the pivot.
        part.transform().SetPosition(at);
        part.AddComponent<engine::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        auto& body = part.AddComponent<engine::Rigidbody>();
        body.mass = mass;
        body.useGravity = false;
        return part;
    }

    engine::World world;
};

// Passes one blast far too weak and one far too strong, and expects both to match a reference
// pushed with 3000 and a radius of 10. The arguments for force and radius must therefore have no
// influence. The bodies stand 100 m apart to keep the blasts separate.
TEST_F(RagdollTest, ExplosionUsesItsOwnForceAndRadius) {
    const engine::Vector3 offset(-1, 0.5f, 0);
    Ragdoll& weak = Build({0, 0, 0});
    Ragdoll& strong = Build({100, 0, 0});
    Ragdoll& reference = Build({200, 0, 0});
    weak.Explosion(50, weak.position() + offset, 1);
    strong.Explosion(5000, strong.position() + offset, 100);
    for (const auto& part : reference._parts) {
        part->AddExplosionForce(3000, reference.position() + offset, 10);
    }
    world.Step(1, kDt);
    for (std::size_t i = 0; i < reference._parts.size(); ++i) {
        const engine::Vector3 expected = reference._parts[i]->velocity();
        // Without this, three bodies that did not move at all would also count as equal.
        EXPECT_GT(expected.magnitude(), 1.0f);
        EXPECT_LT((weak._parts[i]->velocity() - expected).magnitude(), 1e-3f);
        EXPECT_LT((strong._parts[i]->velocity() - expected).magnitude(), 1e-3f);
    }
}

// A blast pushes as hard in slow motion (a quarter time scale, a quarter-length
// step) as at full speed, and the same while paused for a single step.
TEST_F(RagdollTest, ABlastGivesTheSameSpeedWhateverTheTimeScale) {
    const engine::Vector3 offset(-1, 0.5f, 0);
    Ragdoll& normal = Build({0, 0, 0});
    // Force and radius are passed as 0 and the body must still fly. Its speed is taken here,
    // before the time settings change, as the value to match.
    normal.Explosion(0, normal.position() + offset, 0);
    world.Step(1, kDt);
    const engine::Vector3 expected = normal.pivot->velocity();
    ASSERT_GT(expected.magnitude(), 1.0f);

    engine::Time::SetTimeScale(0.25f);
    // The fixed step becomes 0.005 s. A force simply applied over that step would give a quarter
    // of the speed, which the comparison below would reveal.
    engine::Time::SetFixedDeltaTime(kDt * 0.25f);
    Ragdoll& slow = Build({100, 0, 0});
    slow.Explosion(0, slow.position() + offset, 0);
    world.Step(1, kDt); // a quarter of a frame of game time: one short step
    EXPECT_LT((slow.pivot->velocity() - expected).magnitude(), 1e-3f);
}

class RagdollImpulseTest : public RagdollTest, public ::testing::WithParamInterface<float> {};

// The starting velocity must vanish completely. The pivot then gets a speed of 20 whatever its
// mass, while the hand gets 20 divided by its mass. With a mass of 4 the pivot would reach only 5
// if it were treated like the hand.
TEST_P(RagdollImpulseTest, PushStartsEveryPartFromRestAndSetsThePivotsSpeed) {
    Ragdoll& ragdoll = Build({0, 0, 0});
    for (const auto& part : ragdoll._parts) {
        part->SetVelocity({3, -2, 1});
    }
    ragdoll.AddImpulse({0, 1, 0}, 20, GetParam());
    EXPECT_EQ(ragdoll.pivot->velocity(), engine::Vector3(0, 20, 0));
    engine::Rigidbody& hand = *ragdoll._parts[1];
    EXPECT_LT((hand.velocity() - engine::Vector3(0, 20 / hand.mass, 0)).magnitude(), 1e-4f);
}

// The third argument takes a zero, a fractional and a negative value, and none of them may alter
// the linear velocities.
INSTANTIATE_TEST_SUITE_P(Seeds, RagdollImpulseTest, ::testing::Values(0.0f, 0.37f, -12.0f));

TEST_F(RagdollTest, ReleasedBodyEasesBackToItsDepthPlaneAndNeverDriftsInDepth) {
    Ragdoll& ragdoll = Build({0, 1, 0});
    ragdoll.Deactivate();
    EXPECT_TRUE(ragdoll.pivot->isKinematic);
    ragdoll.Activate();
    EXPECT_FALSE(ragdoll.pivot->isKinematic);
    EXPECT_FALSE(ragdoll._parts[1]->isKinematic);
    world.Step(3, kDt);
    EXPECT_NEAR(ragdoll.pivot->position().z, 0.0f, 1e-5f) << "placed in its plane, it stays";

    // Puts the pivot 1 m off its plane with speed in depth. Each step removes that speed and a
    // tenth of the remaining distance, so z goes from 1 to 0.9 and then to 0.9 * 0.9 = 0.81, while
    // the speed in x is kept.
    ragdoll.pivot->SetPosition({0, 1, 1});
    ragdoll.pivot->SetVelocity({2, 0, 4});
    world.Step(1, kDt);
    EXPECT_NEAR(ragdoll.pivot->velocity().z, 0.0f, 1e-5f);
    EXPECT_NEAR(ragdoll.pivot->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ragdoll.pivot->position().z, 0.9f, 1e-3f) << "a tenth of the way per 0.02 s step";
    world.Step(1, kDt);
    EXPECT_NEAR(ragdoll.pivot->position().z, 0.81f, 1e-3f);
}

// The creator's first carry step jumps the pivot from the spawn pose to the
// finger: the whole body comes along, and the jump's speed does not survive
// the release.
TEST_F(RagdollTest, CarryMovesTheWholeBodyAndItsReleaseStartsFromRest) {
    Ragdoll& carried = Build({0, 2, 0});
    carried.Deactivate();
    // One metre down within one 0.02 s step is 50 m/s; the check below asks only for more than 10.
    carried.MovePosition({0, 1, 0});
    world.Step(1, kDt);
    EXPECT_LT(carried.pivot->velocity().y, -10.0f) << "the carry moved it at 50 m/s";
    EXPECT_LT((carried._parts[1]->velocity() - carried.pivot->velocity()).magnitude(), 1e-3f)
        << "the hand was carried with the pivot in the same step";
    // This body was never deactivated, so Activate must leave its velocity alone. Clearing speeds
    // on every activation would pass for the carried body but stop this one.
    Ragdoll& free = Build({10, 2, 0});
    for (const auto& part : free._parts) {
        part->SetVelocity({3, -2, 0});
    }
    carried.Activate();
    free.Activate();
    world.Step(1, kDt);
    for (const auto& part : carried._parts) {
        EXPECT_LT(part->velocity().magnitude(), 1e-4f) << part->name();
        EXPECT_LT(part->angularVelocity().magnitude(), 1e-4f) << part->name();
    }
    EXPECT_NEAR(carried.pivot->position().y, 1.0f, 1e-4f);
    for (const auto& part : free._parts) {
        EXPECT_LT((part->velocity() - engine::Vector3(3, -2, 0)).magnitude(), 1e-4f)
            << part->name();
    }
}

// Activate is not called here, so the pivot is not eased back: z stays at 1, unlike after a
// release, and only the speed in depth is taken away.
TEST_F(RagdollTest, HeldBodyKeepsItsDepthButLosesDepthSpeed) {
    Ragdoll& ragdoll = Build({0, 1, 0});
    ragdoll.pivot->SetPosition({0, 1, 1});
    ragdoll.pivot->SetVelocity({0, 0, 4});
    world.Step(1, kDt);
    EXPECT_NEAR(ragdoll.pivot->position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(ragdoll.pivot->velocity().z, 0.0f, 1e-5f);
}

TEST_F(RagdollTest, AMissingPivotFailsTheHookWithItsName) {
    auto& object = world.scene().CreateObject("Loose");
    auto& keeper = object.AddComponent<RagdollPosition>();
    // Called directly, the hook lets its exception out to the caller. The steps below run it
    // through the world, which has to survive it.
    EXPECT_THROW(keeper.FixedUpdate(), std::logic_error);
    world.Step(2, kDt); // logged and abandoned, not a crash
}

} // namespace
} // namespace sandbox
