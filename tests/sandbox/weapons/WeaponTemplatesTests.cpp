// The weapon templates of assets/templates/weapons, loaded through their index
// and set off the way play does.

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "sandbox/attack/EnemyUnit.h"
#include "sandbox/weapons/Granate.h"
#include "sandbox/weapons/Mine.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/weapons/projectiles/ProjectileAttackLesson.h"
#include "sandbox/weapons/projectiles/ProjectileDisposeTimer.h"
#include "sandbox/weapons/projectiles/ProjectileRocket.h"
#include "sandbox/weapons/projectiles/Revolver.h"
#include "tests/sandbox/world/PropTemplateFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::EnemyUnit;
using Code::Source::Lessons::ProjectileAttackLesson;
using Code::Source::Lessons::ProjectileDisposeTimer;

// Time limits below are counted in these steps, 50 to the second.
constexpr float kDt = 0.02f;

// Empty when the index cannot be read (the shell test then has no cases and
// the index-driven tests fail): this runs while the test list is built.
std::vector<std::string> IndexedWeapons() {
    std::ifstream in(engine::AssetPaths::Resolve("templates/weapons/index.json"));
    // With exceptions switched off, a missing or broken file gives a discarded value, which is not
    // an object and so ends in the empty result below.
    const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object() || !index.contains("weapons")) {
        return {};
    }
    return index["weapons"].get<std::vector<std::string>>();
}

std::string WeaponPath(const std::string& name) {
    return "templates/weapons/" + name + ".json";
}

class WeaponTemplatesTest : public PropTemplatesTest {
protected:
    // The template listed in the weapons index whose root carries a T.
    static bool ExplosionSounded() {
        // Searches the list of sounds already played, so a test that cares about timing has to ask
        // before the blast as well as after.
        const auto& played = engine::AudioSystem::Current().played();
        return std::any_of(played.begin(), played.end(),
                           [](const auto& record) { return record.clip == "explosion"; });
    }

    // Searches each template's text for the type name in quotes and spawns the first match in
    // index order. The quotes stop a name from matching inside a longer one. The component must
    // sit on the root, because GetComponent is asked there and its result is dereferenced.
    template <typename T> T& SpawnIndexed(const engine::Vector3& position) {
        for (const std::string& path : IndexedWeapons()) {
            if (engine::Template::Load(path)->document().dump().find(
                    "\"" + std::string(T::StaticType().name()) + "\"") != std::string::npos) {
                return *SpawnTemplate(path, position).GetComponent<T>();
            }
        }
        throw std::runtime_error("no indexed template carries the component");
    }

    // Tests the condition before each step, so nothing runs if it already holds, and once more
    // after the last one. `done` is called many times and should only look, not change anything.
    template <typename F> bool RunUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kDt) {
            world.Step(1, kDt);
        }
        return done();
    }

    // Opens the prop's menu and taps one of its buttons.
    void Press(ObjectController& prop, const std::string& button) {
        auto& menu = *prop.GetComponent<UIMenu>();
        menu.Open();
        engine::Transform* widget = menu.panel->sceneObject().transform().Find(button);
        // A failed ASSERT leaves only this helper, not the test that called it; the test still
        // fails.
        ASSERT_TRUE(widget) << button;
        TapWidget(widget->sceneObject());
    }

    // The pointers are good only while the rockets live, so a test that steps on must keep a Ref
    // instead.
    std::vector<ProjectileRocket*> Rockets() {
        return world.scene().FindComponents<ProjectileRocket>();
    }
};

class EachWeaponTemplateTest : public WeaponTemplatesTest,
                               public ::testing::WithParamInterface<std::string> {};

// Each ASSERT guards pointers used further down. The prop is dropped from y = 1.6 and given 2 s: a
// height above -0.1 shows that it did not fall through the floor, and a speed under 0.5 that it is
// not still bouncing or sliding.
TEST_P(EachWeaponTemplateTest, IsAPropShellThatComesToRestOnTheFloor) {
    ObjectController& prop = SpawnTemplate(GetParam(), {0, 1.6f, 0});
    engine::SceneObject& root = prop.sceneObject();
    ASSERT_TRUE(prop.rigidbody && root.GetComponent<engine::BoxCollider>());
    auto* drag = root.GetComponent<ObjectComponent>();
    ASSERT_TRUE(drag && drag->referenceRB);
    auto* buttons = root.GetComponentInChildren<UIObjectController>(true);
    ASSERT_TRUE(buttons && buttons->buttonFleep && buttons->buttonFreeze && buttons->buttonDelete);
    EXPECT_EQ(buttons->_objectController.get(), &prop);
    EXPECT_TRUE(root.transform().Find("Menu/Panel/Button_Close"));
    EXPECT_TRUE(root.GetComponentInChildren<FaceUI>(true));
    EXPECT_FALSE(root.GetComponentsInChildren<engine::MeshRenderer>().empty());
    // Each draggable element needs both a collider and a body; an empty list passes.
    for (const auto& element : drag->elements) {
        ASSERT_TRUE(element && element->Collider() && element->Rigidbody());
    }

    world.Step(100, kDt);
    EXPECT_GT(root.transform().position().y, -0.1f);
    EXPECT_LT(prop.rigidbody->velocity().magnitude(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Index, EachWeaponTemplateTest, ::testing::ValuesIn(IndexedWeapons()),
                         [](const auto& test) {
                             std::string name = test.param.substr(test.param.rfind('/') + 1);
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

TEST_F(WeaponTemplatesTest, TheBreakableWallFallsIntoItsFragmentsAndLeaves) {
    Underminer& wall = SpawnIndexed<Underminer>({0, 1, 0});
    engine::Ref<engine::SceneObject> root(&wall.sceneObject());
    world.Step(5, kDt);
    ASSERT_FALSE(wall.parts.empty());
    // Fragments and element references pair up one to one; a fragment without a reference would
    // not shrink away but stay until the whole prop goes.
    EXPECT_EQ(wall.elementsReference.size(), wall.parts.size());
    for (const auto& element : wall.elementsReference) {
        EXPECT_TRUE(element);
    }

    wall.Explosion(500.0f, {0, 1, -1}, 5.0f);
    world.Step(1, kDt);
    EXPECT_TRUE(wall.partsModel->activeInHierarchy());
    EXPECT_FALSE(wall.viewModel->activeInHierarchy());
    // 3.5 s leaves a little room beyond the 3.3 s after which a broken prop is removed.
    EXPECT_TRUE(RunUntil([&] { return !root; }, 3.5f));
    EXPECT_TRUE(registry->sceneObjects.empty());
}

TEST_F(WeaponTemplatesTest, TheTowerBreaksIntoLooseStonesThatTumbleAndThenLeaves) {
    ObjectController& tower = SpawnTemplate(WeaponPath("tower"), {0, 1.5f, 0});
    engine::Ref<engine::SceneObject> root(&tower.sceneObject());
    auto& underminer = *tower.GetComponent<Underminer>();
    world.Step(5, kDt);
    // Also guarantees that the search for the highest stone has something to find, as its result
    // is dereferenced.
    ASSERT_GE(underminer.parts.size(), 12u);
    EXPECT_EQ(tower.GetComponent<ObjectComponent>()->elements.size(), underminer.parts.size());
    for (const auto& element : underminer.elementsReference) {
        ASSERT_TRUE(element);
    }
    // Picks the highest stone, which has the longest way to fall and so shows most clearly that
    // the stones are loose.
    const auto top = std::max_element(
        underminer.parts.begin(), underminer.parts.end(), [](const auto& a, const auto& b) {
            return a->transform().position().y < b->transform().position().y;
        });
    engine::Rigidbody& topStone = **top;
    // A copy, since the stone's own position changes as it falls.
    const engine::Vector3 before = topStone.transform().position();

    underminer.Explosion(500.0f, {0, 2.5f, -1}, 5.0f);
    world.Step(25, kDt);
    // Half a second in, the fragments are still there and can be measured.
    EXPECT_FALSE(underminer.viewModel->activeInHierarchy());
    EXPECT_TRUE(underminer.partsModel->activeInHierarchy());
    EXPECT_GT((topStone.transform().position() - before).magnitude(), 0.3f);
    EXPECT_TRUE(RunUntil([&] { return !root; }, 3.5f));
    EXPECT_TRUE(registry->sceneObjects.empty());
}

TEST_F(WeaponTemplatesTest, TheMineIsArmedAndBlowsUpAWallInItsTriggerBox) {
    Mine& mine = SpawnIndexed<Mine>({0, 0.1f, 0});
    // 0.4 s with nothing near shows that the mine does not set itself off on the floor or on its
    // own parts.
    world.Step(20, kDt);
    EXPECT_FALSE(mine.used());
    ASSERT_TRUE(mine.vfxExplosion && mine.view && mine._objectController);

    // Spawned only now, over the mine, so the wall is what triggers it.
    Underminer& wall = SpawnIndexed<Underminer>({0, 0.6f, 0});
    EXPECT_FALSE(ExplosionSounded());
    EXPECT_TRUE(RunUntil([&] { return !wall.IsActive(); }, 1.0f));
    EXPECT_TRUE(mine.used());
    EXPECT_TRUE(ExplosionSounded());
}

TEST_F(WeaponTemplatesTest, TheGranateGoesOffAfterItsFuseAndLeaves) {
    Granate& granate = SpawnIndexed<Granate>({0, 0.3f, 0});
    Underminer& wall = SpawnIndexed<Underminer>({2, 1, 0});
    engine::Ref<engine::SceneObject> root(&granate.sceneObject());
    // The extra 0.5 s covers the short pause between the end of the fuse and the blast.
    EXPECT_TRUE(RunUntil([&] { return !wall.IsActive(); }, granate.waitTime + 0.5f));
    EXPECT_TRUE(ExplosionSounded());
    EXPECT_TRUE(RunUntil([&] { return !root; }, 2.0f));
}

TEST_F(WeaponTemplatesTest, ARocketThatLandsOnTheFloorLeavesABlastThatFades) {
    // Created straight from its template and not fired, so gravity alone brings it down.
    engine::SceneObject& rocket = engine::Instantiate(*engine::Template::Load(WeaponPath("rocket")),
                                                      {0, 1, 0}, engine::Quaternion::identity());
    engine::Ref<engine::SceneObject> handle(&rocket);
    auto& projectile = *rocket.GetComponent<ProjectileRocket>();
    EXPECT_FLOAT_EQ(projectile.radius, 3.0f);
    EXPECT_FLOAT_EQ(projectile._effectOnDestroyLifetime, 2.0f);
    ASSERT_TRUE(projectile._effectOnDestroyTemplate);
    ASSERT_TRUE(projectile.ProjectileRigidbody());
    EXPECT_TRUE(projectile.ProjectileRigidbody()->useGravity);
    // A fast body checked only at its position in each step can pass through a thin collider
    // between two of them.
    EXPECT_NE(projectile.ProjectileRigidbody()->collisionDetectionMode,
              engine::CollisionDetectionMode::Discrete);
    EXPECT_TRUE(rocket.GetComponent<ProjectileDisposeTimer>());

    // An ASSERT, because the blast object is looked up only after the rocket is gone.
    ASSERT_TRUE(RunUntil([&] { return !handle; }, 1.5f));
    engine::Ref<engine::SceneObject> blast(world.scene().Find("RocketBlast"));
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->GetComponent<engine::ParticleSystem>()->isAlive());
    EXPECT_TRUE(ExplosionSounded());
    // Slightly longer than the 2 s effect lifetime checked above.
    EXPECT_TRUE(RunUntil([&] { return !blast; }, 2.2f));
}

TEST_F(WeaponTemplatesTest, TheLauncherFireButtonSendsOneRocketFlyingOutOfItsMuzzle) {
    ObjectController& launcher = SpawnTemplate(WeaponPath("rocket_launcher"), {0, 0.5f, 0});
    // Lets the launcher settle for 0.8 s, so the muzzle position read below is still valid when it
    // fires.
    world.Step(40, kDt);
    auto& attack = *launcher.GetComponent<ProjectileAttackLesson>();
    ASSERT_TRUE(attack._weaponMuzzle && attack._muzzleEffect);
    const engine::Vector3 muzzle = attack._weaponMuzzle->position();
    // A forward x above 0.99 means within about 8 degrees of the x axis, along which the flight is
    // measured.
    EXPECT_GT(attack._weaponMuzzle->forward().x, 0.99f);
    ASSERT_TRUE(Rockets().empty());

    Press(launcher, "Button_Fire");
    const auto rockets = Rockets();
    ASSERT_EQ(rockets.size(), 1u);
    engine::Ref<ProjectileRocket> rocket(rockets.front());
    // Measured right after the tap, while the rocket has had hardly any time to move.
    EXPECT_LT((rocket->transform().position() - muzzle).magnitude(), 0.6f);
    EXPECT_GT(rocket->transform().forward().x, 0.99f);
    EXPECT_TRUE(attack._muzzleEffect->isAlive());
    const auto& played = engine::AudioSystem::Current().played();
    // Matches the sound by its source, the launcher, so sounds from other objects do not count.
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [&](const auto& record) {
        return record.source == launcher.sceneObject().name();
    }));

    world.Step(10, kDt);
    // Hitting the launcher would have destroyed the rocket by now and cleared the Ref.
    ASSERT_TRUE(rocket) << "the rocket hit its own launcher";
    const engine::Vector3 flown = rocket->transform().position() - muzzle;
    // Over 2 units in 0.2 s is more than 10 units a second, while the height may change by less
    // than 0.5.
    EXPECT_GT(flown.x, 2.0f);
    EXPECT_LT(std::abs(flown.y), 0.5f);
}

TEST_F(WeaponTemplatesTest, ALauncherRocketBreaksARegisteredWallInItsPath) {
    ObjectController& launcher = SpawnTemplate(WeaponPath("rocket_launcher"), {-3, 0.5f, 0});
    Underminer& wall = SpawnIndexed<Underminer>({1.5f, 0.5f, 0});
    world.Step(40, kDt);

    // Fires without the menu, since the button has its own test.
    launcher.GetComponent<ProjectileAttackLesson>()->PerformAttack();
    EXPECT_TRUE(RunUntil([&] { return !wall.IsActive(); }, 1.0f));
    // One more step lets the rocket's destruction take effect before the scene is searched.
    world.Step(1, kDt);
    EXPECT_TRUE(Rockets().empty());
    EXPECT_TRUE(world.scene().Find("RocketBlast"));
}

TEST_F(WeaponTemplatesTest, ThePistolShootButtonFiresABurstOfThreeHitsAtATargetInFront) {
    ObjectController& pistol = SpawnTemplate(WeaponPath("pistol"), {0, 0.5f, 0});
    world.Step(40, kDt);
    auto& revolver = *pistol.GetComponent<Revolver>();
    ASSERT_TRUE(revolver._attack);
    const engine::Transform& muzzle = revolver._attack->transform();
    EXPECT_GT(muzzle.forward().x, 0.99f);
    auto& target = world.scene().CreateObject("Target");
    // Placed from the muzzle's position after the pistol has settled, so the target is straight in
    // the line of fire, 3 units ahead.
    target.transform().SetPosition(muzzle.position() + engine::Vector3(3, 0, 0));
    target.AddComponent<engine::BoxCollider>().size = {0.5f, 1, 1};
    auto& unit = target.AddComponent<EnemyUnit>();

    Press(pistol, "Button_Shoot");
    EXPECT_TRUE(RunUntil([&] { return unit.Health() <= 70.0f; }, 1.0f));
    // Waits another half second after the third hit; a fourth would take the health below 70.
    world.Step(25, kDt);
    EXPECT_FLOAT_EQ(unit.Health(), 70.0f);
    EXPECT_TRUE(world.scene().Find("HitSparks"));
}

} // namespace
} // namespace sandbox::testing
