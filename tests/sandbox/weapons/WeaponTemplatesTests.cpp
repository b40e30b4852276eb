// The weapon templates of assets/templates/weapons, loaded through their index
// and set off the way play does.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/AssetPaths.h"
#include "sandbox/weapons/Granate.h"
#include "sandbox/weapons/Mine.h"
#include "sandbox/weapons/Underminer.h"
#include "tests/sandbox/world/PropTemplateFixture.h"

namespace sandbox::testing {
namespace {

constexpr float kDt = 0.02f;

class WeaponTemplatesTest : public PropTemplatesTest {
protected:
    // The template listed in the weapons index whose root carries a T.
    template <typename T> T& SpawnIndexed(const engine::Vector3& position) {
        std::ifstream in(engine::AssetPaths::Resolve("templates/weapons/index.json"));
        const nlohmann::json index = nlohmann::json::parse(in);
        for (const std::string& path : index["weapons"].get<std::vector<std::string>>()) {
            if (engine::Template::Load(path)->document().dump().find(
                    "\"" + std::string(T::StaticType().name()) + "\"") != std::string::npos) {
                return *SpawnTemplate(path, position).GetComponent<T>();
            }
        }
        throw std::runtime_error("no indexed template carries the component");
    }

    template <typename F> bool RunUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kDt) {
            world.Step(1, kDt);
        }
        return done();
    }
};

TEST_F(WeaponTemplatesTest, TheBreakableWallFallsIntoItsFragmentsAndLeaves) {
    Underminer& wall = SpawnIndexed<Underminer>({0, 1, 0});
    engine::Ref<engine::SceneObject> root(&wall.sceneObject());
    world.Step(5, kDt);
    ASSERT_FALSE(wall.parts.empty());
    EXPECT_EQ(wall.elementsReference.size(), wall.parts.size());
    for (const auto& element : wall.elementsReference) {
        EXPECT_TRUE(element);
    }

    wall.Explosion(500.0f, {0, 1, -1}, 5.0f);
    world.Step(1, kDt);
    EXPECT_TRUE(wall.partsModel->activeInHierarchy());
    EXPECT_FALSE(wall.viewModel->activeInHierarchy());
    EXPECT_TRUE(RunUntil([&] { return !root; }, 3.5f));
    EXPECT_TRUE(registry->sceneObjects.empty());
}

TEST_F(WeaponTemplatesTest, TheMineIsArmedAndBlowsUpAWallInItsTriggerBox) {
    Mine& mine = SpawnIndexed<Mine>({0, 0.1f, 0});
    world.Step(20, kDt);
    EXPECT_FALSE(mine.used());
    ASSERT_TRUE(mine.vfxExplosion && mine.view && mine._objectController);

    Underminer& wall = SpawnIndexed<Underminer>({0, 0.6f, 0});
    EXPECT_TRUE(RunUntil([&] { return !wall.IsActive(); }, 1.0f));
    EXPECT_TRUE(mine.used());
}

TEST_F(WeaponTemplatesTest, TheGranateGoesOffAfterItsFuseAndLeaves) {
    Granate& granate = SpawnIndexed<Granate>({0, 0.3f, 0});
    Underminer& wall = SpawnIndexed<Underminer>({2, 1, 0});
    engine::Ref<engine::SceneObject> root(&granate.sceneObject());
    EXPECT_TRUE(RunUntil([&] { return !wall.IsActive(); }, granate.waitTime + 0.5f));
    EXPECT_TRUE(RunUntil([&] { return !root; }, 2.0f));
}

} // namespace
} // namespace sandbox::testing
