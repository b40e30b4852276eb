#include "sandbox/weapons/projectiles/ProjectileEnemyTrigger.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/weapons/projectiles/CollisionScanProjectile.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"
#include "tests/sandbox/weapons/projectiles/ProjectileFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::CollisionScanProjectile;
using Code::Source::Lessons::EnemyUnit;
using Code::Source::Lessons::EnemyUnitType;
using Code::Source::Lessons::EnemyUnitTypeFlags;
using Code::Source::Lessons::ProjectileDisposeType;
using Code::Source::Lessons::ProjectileEnemyTrigger;

// A lesson enemy that, unlike the lesson units, loses health to damage
// without a ray, so that a hit can kill it.
class FragileEnemy : public EnemyUnit {
    ENGINE_COMPONENT(FragileEnemy, EnemyUnit)
public:
    void ApplyDamage(float damage) override { SetHealth(Health() - damage); }
};

const engine::TypeInfo& FragileEnemy::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<FragileEnemy, EnemyUnit>("Tests.FragileEnemy");
    return type;
}

constexpr EnemyUnitTypeFlags Flags(std::int32_t bits) {
    return static_cast<EnemyUnitTypeFlags>(bits);
}

// A manual-dispose ball dealing 10 damage, flying along +x through its
// enemy trigger at whatever stands at the origin.
class ProjectileEnemyTriggerTest : public ProjectileFlight<AttackWorldFixture> {
protected:
    ProjectileEnemyTriggerTest()
        : projectile(Launch<CollisionScanProjectile>({-3, 0, 0}, {10, 0, 0})),
          trigger(projectile.sceneObject().AddComponent<ProjectileEnemyTrigger>()),
          ball(&projectile.sceneObject()) {
        projectile._disposeType = ProjectileDisposeType::Manual;
        trigger._projectile = &projectile;
    }

    template <typename T>
    T& Enemy(const engine::Vector3& position, EnemyUnitType type, float health, float size = 1.0f) {
        T& enemy = Target<T>(position, size);
        EnemyUnit::StaticType()
            .FindField("_enemyUnitType")
            ->set(enemy, engine::Value(static_cast<std::int64_t>(type)));
        enemy.SetHealth(health);
        return enemy;
    }

    // Flies until the ball is gone or has passed the origin well.
    void FlyPast() {
        FlyUntil([&] { return !ball || projectile.transform().position().x > 2.0f; }, 1.0f);
    }

    CollisionScanProjectile& projectile;
    ProjectileEnemyTrigger& trigger;
    engine::Ref<engine::SceneObject> ball;
};

TEST_F(ProjectileEnemyTriggerTest, ItsOwnColliderBecomesATrigger) {
    EXPECT_TRUE(projectile.GetComponent<engine::Collider>()->isTrigger);
}

struct EnemyCase {
    const char* name;
    bool fragile;        // takes damage without a ray
    float health;        // before the hit
    std::int32_t listed; // _enemiesToDestroy bits; the enemy is Medium (2)
    bool disposed;       // the projectile stops in it
    float healthAfter;   // when the enemy stays
};

class ProjectileEnemyCaseTest : public ProjectileEnemyTriggerTest,
                                public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(ProjectileEnemyCaseTest, StopsInTheLivingAndFliesThroughListedDeadOnes) {
    const EnemyCase& c = GetParam();
    trigger._enemiesToDestroy = Flags(c.listed);
    EnemyUnit& enemy = c.fragile ? Enemy<FragileEnemy>({0, 0, 0}, EnemyUnitType::Medium, c.health)
                                 : Enemy<EnemyUnit>({0, 0, 0}, EnemyUnitType::Medium, c.health);
    const engine::Ref<engine::SceneObject> enemyObject(&enemy.sceneObject());

    FlyPast();
    EXPECT_EQ(!ball, c.disposed);
    EXPECT_EQ(!enemyObject, !c.disposed); // removed exactly when flown through
    if (enemyObject) {
        EXPECT_EQ(enemy.Health(), c.healthAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, ProjectileEnemyCaseTest,
    ::testing::Values(
        // Damage without a ray leaves a lesson unit alive: the first one stops it.
        EnemyCase{"LessonEnemyStopsIt", false, 100, 2 | 4, true, 100},
        EnemyCase{"SurvivorStopsIt", true, 50, 2 | 4, true, 40},
        EnemyCase{"KilledAndListedIsRemoved", true, 5, 2 | 4, false, 0},
        EnemyCase{"KilledButUnlistedStopsIt", true, 5, 1 | 4, true, 0},
        EnemyCase{"AlreadyDeadAndListedIsRemoved", false, 0, 2, false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProjectileEnemyTriggerTest, CollidersWithoutAnEnemyAreIgnored) {
    Wall({0, 0, 0});
    FlyPast();
    ASSERT_TRUE(ball);
    EXPECT_FALSE(projectile.IsProjectileDisposed());
}

TEST_F(ProjectileEnemyTriggerTest, TwoEnemiesEnteredInOneStepAreNotBothHit) {
    // Half-metre blocks the ball's edge reaches at the same moment.
    auto& upper = Enemy<FragileEnemy>({0, 0.3f, 0}, EnemyUnitType::Medium, 50, 0.5f);
    auto& lower = Enemy<FragileEnemy>({0, -0.3f, 0}, EnemyUnitType::Medium, 50, 0.5f);
    ASSERT_TRUE(StepPhysicsUntil([&] { return projectile.IsProjectileDisposed(); }, 1.0f));
    for (int step = 0; step < 5; ++step) {
        engine::Physics::Simulate(kStep); // still before the frame that removes it
    }
    EXPECT_EQ(upper.Health() + lower.Health(), 90.0f);
}

TEST_F(ProjectileEnemyTriggerTest, EntersAfterItsProjectileIsDisposedOfAreIgnored) {
    auto& enemy = Enemy<FragileEnemy>({0, 5, 0}, EnemyUnitType::Medium, 5);
    trigger._enemiesToDestroy = Flags(2);
    // A trigger of its own that outlives the projectile.
    auto& outliving = Block<ProjectileEnemyTrigger>({0, -5, 0});
    outliving._projectile = &projectile;
    outliving._enemiesToDestroy = Flags(2);
    engine::Collider& enemyCollider = *enemy.GetComponent<engine::Collider>();

    projectile.DisposeProjectile();
    trigger.OnTriggerEnter(enemyCollider); // later in the same step
    world.Frame(kStep);
    ASSERT_FALSE(ball);
    outliving.OnTriggerEnter(enemyCollider); // after the projectile has gone
    world.Frame(kStep);
    EXPECT_EQ(enemy.Health(), 5.0f);
    EXPECT_FALSE(enemy.IsDestroyRequested());
}

TEST_F(ProjectileEnemyTriggerTest, ATriggerWithoutAProjectileNamesTheField) {
    auto& enemy = Enemy<EnemyUnit>({0, 5, 0}, EnemyUnitType::Medium, 100);
    trigger._projectile = nullptr;
    EXPECT_EQ(ErrorOf<std::logic_error>(
                  [&] { trigger.OnTriggerEnter(*enemy.GetComponent<engine::Collider>()); }),
              "ProjectileEnemyTrigger on \"Projectile\" has no _projectile");
}

} // namespace
} // namespace sandbox::testing
