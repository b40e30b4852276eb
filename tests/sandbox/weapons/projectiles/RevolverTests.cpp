/*
 * Checks that a revolver's Shoot hands the work to the ray-cast attack it refers to, and that a
 * missing reference gives an error naming the field. The shot is fired through the reflected
 * method, then the world is stepped until the burst is over.
 */
#include "sandbox/weapons/projectiles/Revolver.h"

#include <gtest/gtest.h>

#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::RaycastAttackLesson;

// A revolver wired to a ray-cast attack aimed along +z at a recorder.
class RevolverTest : public AttackWorldFixture {
protected:
    RevolverTest() : target(Target<ShotRecorder>({0, 0, 5})) {
        auto& gun = world.scene().CreateObject("Gun");
        attack = &gun.AddComponent<RaycastAttackLesson>();
        attack->_layerMask = kTargets;
        // The revolver sits on an object of its own, so `_attack` is its only link to the gun set
        // up here.
        revolver = &world.scene().CreateObject("Revolver").AddComponent<Revolver>();
        revolver->_attack = attack;
    }

    ShotRecorder& target;
    RaycastAttackLesson* attack = nullptr;
    Revolver* revolver = nullptr;
};

TEST_F(RevolverTest, ShootCalledByNameFiresTheWholeAttack) {
    attack->_shotCount = 3;
    const engine::MethodInfo* shoot = Revolver::StaticType().FindMethod("Shoot", 0);
    ASSERT_NE(shoot, nullptr);
    shoot->invoke(*revolver, {});
    // Three shots have two gaps between them, 0.3 s in all; eight steps of 0.05 s give 0.4 s.
    world.Step(8, 0.05f); // the burst's 0.15 s gaps
    EXPECT_EQ(target.rays.size(), 3u);
    EXPECT_LT(engine::Vector3::Distance(target.hits.at(0).point, {0, 0, 4.5f}), 1e-4f);
}

TEST_F(RevolverTest, WithoutAnAttackShootNamesTheField) {
    revolver->_attack = nullptr;
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { revolver->Shoot(); }),
              "Revolver on \"Revolver\" has no _attack");
}

} // namespace
} // namespace sandbox::testing
