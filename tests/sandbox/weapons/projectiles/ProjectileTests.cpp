/*
 * Checks what a projectile does on contact and on disposal: which hooks it calls and in what
 * order, when its object leaves the scene, and which effect stays behind. The contact cases fly a
 * ball into a block through real physics frames, while the disposal cases keep a motionless ball
 * and call its methods directly. Both read the result from a journal of hook names that the test
 * owns, since the projectile may already be destroyed when the expectations run. Destruction
 * happens at the end of a frame, so each test must choose whether to look before or after stepping
 * the world.
 */
#include "sandbox/weapons/projectiles/Projectile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/math/Quaternion.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"
#include "tests/sandbox/weapons/projectiles/ProjectileFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::Projectile;
using Code::Source::Lessons::ProjectileDisposeType;
using engine::Vector3;
using Journal = std::vector<std::string>;

using ProjectileWorld = ProjectileFlight<AttackWorldFixture>;

struct ContactCase {
    const char* name;
    ProjectileDisposeType disposeType;
    bool receiver; // whether the block it hits carries an IDemageble
    Journal hooks; // in call order
    bool disposed;
};

class ProjectileContactTest : public ProjectileWorld,
                              public ::testing::WithParamInterface<ContactCase> {};

// The projectile's type and the block's receiver come from the case, and the journal is compared
// whole, so an extra, missing or swapped hook call fails the test.
TEST_P(ProjectileContactTest, FirstContactRunsTheHooksInOrderAndDisposesAsTheTypeSays) {
    const ContactCase& c = GetParam();
    Journal journal;
    // The ball's centre has 2.25 m to travel, from x = -3 to -0.75, where its 0.25 m radius meets
    // the block's face at -0.5. At 10 m/s that takes about 0.23 s, well inside the 1 s limit
    // below.
    auto& projectile = Launch<RecordingProjectile>({-3, 0, 0}, {10, 0, 0});
    projectile.journal = &journal;
    projectile._disposeType = c.disposeType;
    engine::SceneObject& block = Block({0, 0, 0});
    if (c.receiver) {
        block.AddComponent<ExplosionRecorder>();
    }
    // Taken before the flight because `projectile` dangles once its object is destroyed. The Ref
    // turns false instead, which makes it the thing to test afterwards.
    const engine::Ref<engine::SceneObject> ball(&projectile.sceneObject());

    // FlyUntil runs whole frames and tests the journal between them, so it returns after the
    // contact's frame has ended, with pending destruction already carried out.
    ASSERT_TRUE(FlyUntil([&] { return !journal.empty(); }, 1.0f));
    EXPECT_EQ(journal, c.hooks);
    EXPECT_EQ(!ball, c.disposed); // gone at the end of the contact's frame
    if (!c.disposed) {
        EXPECT_FALSE(projectile.IsProjectileDisposed());
        // Another 0.5 s with the ball still in the scene: neither a late disposal nor a further
        // hook call may follow from the same hit.
        world.Step(25, kStep);
        EXPECT_TRUE(ball); // it stays in play
        EXPECT_EQ(journal, c.hooks);
    }
}

// The place of "Dispose" tells the types apart. With OnTargetCollision the disposal comes between
// the target hook and the "Any" hook, while with OnAnyCollision it comes after both. "Any" is
// expected in each case, even when the projectile has just been disposed of.
INSTANTIATE_TEST_SUITE_P(DisposeTypes, ProjectileContactTest,
                         ::testing::Values(ContactCase{"AnyHitsWall",
                                                       ProjectileDisposeType::OnAnyCollision,
                                                       false,
                                                       {"Other", "Any", "Dispose"},
                                                       true},
                                           ContactCase{"AnyHitsReceiver",
                                                       ProjectileDisposeType::OnAnyCollision,
                                                       true,
                                                       {"Target", "Any", "Dispose"},
                                                       true},
                                           ContactCase{"TargetHitsWall",
                                                       ProjectileDisposeType::OnTargetCollision,
                                                       false,
                                                       {"Other", "Any"},
                                                       false},
                                           ContactCase{"TargetHitsReceiver",
                                                       ProjectileDisposeType::OnTargetCollision,
                                                       true,
                                                       {"Target", "Dispose", "Any"},
                                                       true},
                                           ContactCase{"ManualHitsReceiver",
                                                       ProjectileDisposeType::Manual,
                                                       true,
                                                       {"Target", "Any"},
                                                       false}),
                         [](const auto& test) { return std::string(test.param.name); });

class ProjectileDisposeTest : public ProjectileWorld {
protected:
    // The template's own position (5, 5, 5) differs from the ball's (1, 2, 3), so a test can tell
    // which of the two the effect was given. The empty velocity and the lack of gravity keep the
    // ball where it was launched.
    ProjectileDisposeTest()
        : puff("test/Puff.json",
               {{"objects",
                 {{{"id", "1"},
                   {"name", "Puff"},
                   {"transform",
                    {{"position", {5, 5, 5}}, {"rotation", {{"euler", {0, 0, 90}}}}}}}}}}),
          projectile(Launch<RecordingProjectile>({1, 2, 3}, {})) {
        projectile.journal = &journal;
        projectile._effectOnDestroyTemplate = engine::Ref<engine::Template>(&puff);
        projectile._effectOnDestroyLifetime = 0.5f;
    }

    engine::Template puff;
    Journal journal;
    RecordingProjectile& projectile;
};

// Position and rotation come from different sources: the effect appears where the projectile is,
// but turned as the template says.
TEST_F(ProjectileDisposeTest, LeavesTheEffectAtItsPositionWithTheTemplatesRotationForItsLifetime) {
    // A turn the template does not have, so an effect that copied the projectile's rotation would
    // miss the 90 degrees about z expected below.
    projectile.transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    const engine::Ref<engine::SceneObject> ball(&projectile.sceneObject());
    projectile.DisposeProjectile();
    EXPECT_TRUE(projectile.IsProjectileDisposed());
    EXPECT_TRUE(ball); // destruction waits for the end of the frame

    // Looked up before any frame has run: the effect is created inside DisposeProjectile itself,
    // not at the end of the frame.
    engine::SceneObject* effect = world.scene().Find("Puff");
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(Vector3::Distance(effect->transform().position(), {1, 2, 3}), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(effect->transform().rotation(),
                                        engine::Quaternion::Euler(0, 0, 90)),
              1e-3f);
    world.Frame(kStep);
    EXPECT_FALSE(ball);
    world.Step(20, kStep); // 0.42 s
    EXPECT_NE(world.scene().Find("Puff"), nullptr);
    // Five more frames bring the total to 0.52 s, just past the 0.5 s lifetime. The two checks
    // therefore bracket the moment of removal between 0.42 s and 0.52 s.
    world.Step(5, kStep);
    EXPECT_EQ(world.scene().Find("Puff"), nullptr);
}

// Contacts are handed in directly, with no frame between the calls, so the projectile still exists
// for all three. The block stands 2 m away and never touches the ball by itself.
TEST_F(ProjectileDisposeTest, DisposingAgainInTheSameFrameDoesNothing) {
    engine::SceneObject& receiver = Block({3, 2, 3});
    receiver.AddComponent<ExplosionRecorder>();
    projectile.OnCollisionEnter(ContactWith(receiver));
    projectile.DisposeProjectile(); // a trigger or a timer in the same step
    projectile.OnCollisionEnter(ContactWith(receiver));

    // One set of hooks and one effect for three calls: the last contact must not even reach the
    // target hook. The fixture leaves the dispose type at its default, under which any contact
    // disposes of the projectile.
    EXPECT_EQ(journal, (Journal{"Target", "Any", "Dispose"}));
    EXPECT_EQ(Named("Puff").size(), 1u);
}

struct EffectCase {
    const char* name;
    bool spawnEffect;
    bool hasTemplate;
};

// Inherits the whole disposal fixture, template and lifetime included, so each case only has to
// take away one condition for the effect.
class ProjectileNoEffectTest : public ProjectileDisposeTest,
                               public ::testing::WithParamInterface<EffectCase> {};

// Either condition alone is enough to suppress the effect, and neither may hold back the dispose
// hook or the destruction.
TEST_P(ProjectileNoEffectTest, LeavesNoEffectButIsStillDestroyed) {
    projectile._spawnEffectOnDestroy = GetParam().spawnEffect;
    if (!GetParam().hasTemplate) {
        projectile._effectOnDestroyTemplate = nullptr;
    }
    const engine::Ref<engine::SceneObject> ball(&projectile.sceneObject());
    projectile.DisposeProjectile();
    world.Frame(kStep);
    EXPECT_EQ(world.scene().Find("Puff"), nullptr);
    EXPECT_FALSE(ball);
    EXPECT_EQ(journal, (Journal{"Dispose"}));
}

INSTANTIATE_TEST_SUITE_P(Effects, ProjectileNoEffectTest,
                         ::testing::Values(EffectCase{"SwitchedOff", false, true},
                                           EffectCase{"NoTemplate", true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The method is looked up on the Projectile type but invoked on a derived object, so the lookup by
// name has to work for subclasses too. The empty list matches the zero parameters asked for.
TEST_F(ProjectileDisposeTest, AButtonDisposesOfItByName) {
    const engine::MethodInfo* dispose = Projectile::StaticType().FindMethod("DisposeProjectile", 0);
    ASSERT_NE(dispose, nullptr);
    dispose->invoke(projectile, {});
    EXPECT_TRUE(projectile.IsProjectileDisposed());
    EXPECT_NE(world.scene().Find("Puff"), nullptr);
}

} // namespace
} // namespace sandbox::testing
