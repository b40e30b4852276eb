/*
 * Fires a gun built in code and inspects the projectile copy that appears in the scene. One group
 * of tests covers the pose, the muzzle effect and the launch speed in each listed force mode; the
 * other breaks the gun in one way per case and expects a logged error and no shot. Both templates
 * are made from the same JSON builder, and the copies are found by their object names, "Bullet"
 * and "Rock".
 */
#include "sandbox/weapons/projectiles/ProjectileAttackLesson.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "sandbox/weapons/projectiles/CollisionScanProjectile.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::CollisionScanProjectile;
using Code::Source::Lessons::ProjectileAttackLesson;
using engine::Vector3;

// Goes into both the template and the expected speeds, so the two cannot drift apart.
constexpr float kMass = 2.0f; // kg, the bullet template's body
constexpr float kStep = 0.02f;

// A weightless 2 kg bullet; `projectile` false leaves the Projectile out.
nlohmann::json BulletDocument(const std::string& name, bool projectile) {
    nlohmann::json components = {
        {{"type", "Rigidbody"}, {"mass", kMass}, {"useGravity", false}},
        {{"type", "SphereCollider"}, {"radius", 0.1}},
    };
    // The body reference below points at id "1", which must stay equal to the id given to the
    // object in the return statement.
    if (projectile) {
        components.push_back(
            {{"type", "Code.Source.Lessons.CollisionScanProjectile"},
             {"_disposeType", 2},
             {"_projectileRigidbody", {{"component", "Rigidbody"}, {"ref", "1"}}}});
    }
    return {{"objects", {{{"id", "1"}, {"name", name}, {"components", components}}}}};
}

// A gun whose muzzle, 5 m up, points along +x.
class ProjectileAttackLessonTest : public AttackWorldFixture {
protected:
    // The templates are fixture members because the gun only refers to them and they must still
    // exist when it fires.
    ProjectileAttackLessonTest()
        : bullet("test/Bullet.json", BulletDocument("Bullet", true)),
          rock("test/Rock.json", BulletDocument("Rock", false)) {
        auto& gunObject = world.scene().CreateObject("Gun");
        // Keeps the gun's hooks from running until its muzzle, template and effect are assigned.
        gunObject.SetActive(false);
        gun = &gunObject.AddComponent<ProjectileAttackLesson>();
        auto& muzzle = world.scene().CreateObject("Muzzle", &gunObject.transform());
        // A yaw of 90 degrees turns the forward axis from +z to +x.
        muzzle.transform().SetPositionAndRotation({0, 5, 0}, engine::Quaternion::Euler(0, 90, 0));
        effect = &muzzle.AddComponent<engine::ParticleSystem>();
        effect->playOnAwake = false;
        effect->looping = false;
        gun->_weaponMuzzle = &muzzle.transform();
        gun->_projectileTemplate = engine::Ref<engine::Template>(&bullet);
        gun->_muzzleEffect = effect;
        gunObject.SetActive(true);
    }

    // Finds the shot by the name the copy takes from its template; gives null when nothing was
    // fired or the object lacks the component.
    CollisionScanProjectile* Fired() {
        engine::SceneObject* object = world.scene().Find("Bullet");
        return object ? object->GetComponent<CollisionScanProjectile>() : nullptr;
    }

    engine::Template bullet;
    engine::Template rock;
    ProjectileAttackLesson* gun = nullptr;
    engine::ParticleSystem* effect = nullptr;
};

TEST_F(ProjectileAttackLessonTest, FiresACopyFromTheMuzzlePoseAndPlaysTheMuzzleEffect) {
    // Goes through the type's method table, so the test also fails if the method is not registered
    // under this name with zero parameters.
    const engine::MethodInfo* attack =
        ProjectileAttackLesson::StaticType().FindMethod("PerformAttack", 0);
    ASSERT_NE(attack, nullptr);
    attack->invoke(*gun, {}); // as a scene button calls it
    CollisionScanProjectile* projectile = Fired();
    ASSERT_NE(projectile, nullptr);
    const engine::Transform& muzzle = *gun->_weaponMuzzle;
    // Compared before any step runs, while the launch force has not yet moved the copy.
    EXPECT_LT(Vector3::Distance(projectile->transform().position(), muzzle.position()), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(projectile->transform().rotation(), muzzle.rotation()),
              1e-3f);
    EXPECT_TRUE(effect->isPlaying());
}

struct LaunchCase {
    const char* name;
    engine::ForceMode mode;
    float speed; // m/s after one 0.02 s step, force 10 on 2 kg
};

class ProjectileLaunchTest : public ProjectileAttackLessonTest,
                             public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ProjectileLaunchTest, TheForceActsAlongTheMuzzlesForwardAxisInTheChosenMode) {
    // Has to be set before the shot, since PerformAttack applies the force.
    gun->_forceMode = GetParam().mode;
    gun->PerformAttack();
    // Force and Acceleration turn into speed only over a time step, so exactly one step is run
    // before the velocity is read.
    world.Frame(kStep);
    CollisionScanProjectile* projectile = Fired();
    ASSERT_NE(projectile, nullptr);
    // The speeds assume the gun's default force of 10, which nothing here sets; changing that
    // default breaks every case.
    const Vector3 expected = gun->_weaponMuzzle->forward() * GetParam().speed;
    EXPECT_LT(Vector3::Distance(projectile->ProjectileRigidbody()->velocity(), expected), 1e-4f);
    // Guards the comparison above, which a zero or reversed forward axis could also satisfy.
    EXPECT_GT(expected.x, 0.0f);
}

// With force 10, mass 2 and a 0.02 s step: Impulse gives 10 / 2 = 5 m/s, VelocityChange 10, Force
// 10 * 0.02 / 2 = 0.1 and Acceleration 10 * 0.02 = 0.2.
INSTANTIATE_TEST_SUITE_P(
    ForceModes, ProjectileLaunchTest,
    ::testing::Values(LaunchCase{"Impulse", engine::ForceMode::Impulse, 10.0f / kMass},
                      LaunchCase{"VelocityChange", engine::ForceMode::VelocityChange, 10.0f},
                      LaunchCase{"Force", engine::ForceMode::Force, 10.0f * kStep / kMass},
                      LaunchCase{"Acceleration", engine::ForceMode::Acceleration, 10.0f * kStep}),
    [](const auto& test) { return std::string(test.param.name); });

// `breakGun` is a plain function pointer, so the lambdas cannot capture; the fixture's rock
// template is passed in for the case that needs it. `error` only has to occur somewhere in the
// log.
struct MisfireCase {
    const char* name;
    void (*breakGun)(ProjectileAttackLesson& gun, engine::Template& rock);
    const char* error;
};

class ProjectileMisfireTest : public ProjectileAttackLessonTest,
                              public ::testing::WithParamInterface<MisfireCase> {};

TEST_P(ProjectileMisfireTest, LogsWhatIsMissingAndFiresNothing) {
    GetParam().breakGun(*gun, rock);
    // Opened after the gun is broken and before it fires, so the log covers the attempt itself.
    engine::LogCapture log;
    gun->PerformAttack();
    world.Frame(kStep);
    EXPECT_TRUE(log.Contains(GetParam().error)) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(world.scene().Find("Bullet"), nullptr);
    // Matters for the case that loads the rock template: a copy left behind after the failed check
    // would carry this name.
    EXPECT_EQ(world.scene().Find("Rock"), nullptr);
    EXPECT_FALSE(effect->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ProjectileMisfireTest,
    ::testing::Values(MisfireCase{"NoMuzzle",
                                  [](ProjectileAttackLesson& gun, engine::Template&) {
                                      gun._weaponMuzzle = nullptr;
                                  },
                                  "ProjectileAttackLesson on \"Gun\" has no _weaponMuzzle"},
                      MisfireCase{"NoTemplate",
                                  [](ProjectileAttackLesson& gun, engine::Template&) {
                                      gun._projectileTemplate = nullptr;
                                  },
                                  "ProjectileAttackLesson on \"Gun\" has no _projectileTemplate"},
                      MisfireCase{
                          "TemplateWithoutProjectile",
                          [](ProjectileAttackLesson& gun, engine::Template& rock) {
                              gun._projectileTemplate = engine::Ref<engine::Template>(&rock);
                          },
                          "ProjectileAttackLesson on \"Gun\": template \"test/Rock.json\" has no "
                          "Projectile on its root"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace sandbox::testing
