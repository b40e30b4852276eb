/*
 * Checks a breakable prop that trades its whole model for loose fragments, pushes them and later
 * removes itself. Breaking happens once: the first hit switches models and starts the timed
 * clean-up, and later hits change nothing. Each test steps the world once before breaking the
 * prop, so its components have started. Velocities are read directly from the fragments, and
 * removal is followed through Refs.
 */
#include "sandbox/weapons/Underminer.h"

#include <gtest/gtest.h>

#include "tests/sandbox/weapons/WeaponsFixture.h"

namespace sandbox::testing {
namespace {

class UnderminerTest : public WeaponsFixture {};

TEST_F(UnderminerTest, ExplosionSwapsTheModelForFragmentsFlyingAwayOnce) {
    TestUnderminer prop = SpawnUnderminer({0, 2, 0});
    Underminer& underminer = *prop.underminer;
    world.Step(1, kDt);

    underminer.Explosion(500.0f, {0, 2, -2}, 10.0f);
    EXPECT_FALSE(underminer.IsActive());
    EXPECT_FALSE(underminer.viewModel->activeSelf());
    EXPECT_TRUE(underminer.partsModel->activeSelf());
    // The collider is off at once, so the fragments do not collide with the shell they appear in.
    // The body goes only with the next step, hence the step before the checks below.
    EXPECT_FALSE(prop.root->GetComponent<engine::BoxCollider>()->enabled());
    world.Step(1, kDt);
    EXPECT_EQ(prop.root->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(prop.controller->rigidbody.get(), nullptr);
    std::vector<engine::Vector3> speeds;
    for (const auto& part : underminer.parts) {
        EXPECT_GT(part->velocity().z, 0.0f) << "pushed away from the blast";
        speeds.push_back(part->velocity());
    }

    // The same blast again would roughly double the speeds if it were applied, so the values saved
    // above expose a second push.
    underminer.Explosion(500.0f, {0, 2, -2}, 10.0f);
    world.Step(1, kDt);
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        EXPECT_NEAR(underminer.parts[i]->velocity().z, speeds[i].z, 1e-3f) << "no second push";
    }
    // A second running sequence would mean that the clean-up had been started twice.
    EXPECT_EQ(underminer.runningSequences(), 1u);
}

TEST_F(UnderminerTest, AddImpulseBreaksWithOnceOrTwiceTheImpulsePerFragment) {
    TestUnderminer prop = SpawnUnderminer({0, 2, 0});
    world.Step(1, kDt);

    prop.controller->DoExplosion({1, 0, 0}, 3.0f, 0.0f);
    EXPECT_TRUE(prop.underminer->partsModel->activeSelf());
    // No step is taken first, so gravity and contacts have not yet changed the speeds.
    for (const auto& part : prop.underminer->parts) {
        // An impulse changes speed by impulse / mass: with 3 and a mass of 0.5, one push gives 6
        // and two give 12. Dividing by the single push leaves 1 or 2 for any mass.
        const float ratio = part->velocity().x / (3.0f / part->mass);
        EXPECT_TRUE(std::abs(ratio - 1.0f) < 1e-3f || std::abs(ratio - 2.0f) < 1e-3f) << ratio;
    }
}

TEST_F(UnderminerTest, FragmentsShrinkAwayAndThePropLeavesTheRegistry3Point3SecondsLater) {
    TestUnderminer prop = SpawnUnderminer({0, 2, 0});
    world.Step(1, kDt);
    // Taken before the break, since the raw pointers in `prop` say nothing once their objects are
    // destroyed.
    engine::Ref<engine::SceneObject> root(prop.root);
    engine::Ref<engine::SceneObject> piece(&prop.underminer->parts[0]->sceneObject());
    engine::Ref<engine::SceneObject> bare(prop.bare);

    prop.underminer->Explosion(10.0f, {0, 0, 0}, 5.0f);
    world.Step(145, kDt); // 2.9 s
    EXPECT_TRUE(piece);
    world.Step(19, kDt); // 3.28 s: the 0.2 s shrink is over, the deletion not yet due
    EXPECT_FALSE(piece) << "a fragment with its reference shrinks away";
    EXPECT_TRUE(bare) << "a fragment without one waits for the prop";
    // The Ref is tested first, so the raw pointer is followed only while the object exists.
    EXPECT_TRUE(root && Registered(*prop.root));
    world.Step(6, kDt); // 3.4 s
    EXPECT_FALSE(root);
    EXPECT_TRUE(registry->sceneObjects.empty());
}

} // namespace
} // namespace sandbox::testing
