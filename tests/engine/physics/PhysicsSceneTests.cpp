// Whole scenes over many steps: stacking, jointed piles and determinism.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine::testing {
namespace {

// 100 boxes dropped as 25 columns of four, and 20 chains of 11 jointed capsule-like boxes.
std::vector<SceneObject*> BuildPile(PhysicsTestWorld& scene, bool chains) {
    std::vector<SceneObject*> objects;
    for (int layer = 0; layer < 4; ++layer) {
        for (int i = 0; i < 25; ++i) {
            const Vector3 p(-3.0f + 1.5f * static_cast<float>(i % 5),
                            0.6f + 1.2f * static_cast<float>(layer),
                            -3.0f + 1.5f * static_cast<float>(i / 5));
            objects.push_back(&scene.AddBox("Box", p));
        }
    }
    if (chains) {
        for (int c = 0; c < 20; ++c) {
            Rigidbody* previous = nullptr;
            for (int link = 0; link < 11; ++link) {
                // Chains crosswise in alternate layers above the boxes.
                const float along = -2.25f + 0.45f * static_cast<float>(link);
                const float across = -2.0f + 0.8f * static_cast<float>(c % 5);
                const float height = 6.0f + 0.6f * static_cast<float>(c / 5);
                const Vector3 p = c / 5 % 2 == 0 ? Vector3(along, height, across)
                                                 : Vector3(across, height, along);
                SceneObject& body = scene.AddBox("Link", p, Vector3(0.4f, 0.2f, 0.2f), 0.5f);
                if (c / 5 % 2 == 1) {
                    body.transform().SetRotation(
                        Quaternion::AngleAxis(-90, Vector3::up())); // local x along world z
                }
                if (previous) {
                    auto& joint = body.AddComponent<CharacterJoint>();
                    joint.anchor = Vector3(-0.225f, 0, 0); // midway to the previous link
                    joint.connectedBody = previous;
                }
                previous = body.GetComponent<Rigidbody>();
                objects.push_back(&body);
            }
        }
    }
    return objects;
}

std::vector<float> Poses(const std::vector<SceneObject*>& objects) {
    std::vector<float> poses;
    for (const SceneObject* object : objects) {
        const Vector3 p = object->transform().position();
        const Quaternion q = object->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(PhysicsSceneTests, BoxStackSettlesAndSleeps) {
    PhysicsTestWorld scene;
    const auto objects = BuildPile(scene, false);
    scene.Step(2000);
    for (const SceneObject* object : objects) {
        EXPECT_TRUE(object->GetComponent<Rigidbody>()->IsSleeping());
        // Each column of four stands: box centres at 0.5, 1.5, 2.5 and 3.5 m.
        const float y = object->transform().position().y;
        EXPECT_NEAR(y - std::round(y - 0.5f), 0.5f, 0.02f);
        EXPECT_GT(y, 0.45f);
    }
    const auto before = Poses(objects);
    scene.Step(100);
    EXPECT_EQ(Poses(objects), before); // asleep means still
}

// Chains land on the columns and across each other; the pile must then hold
// still (no creeping friction, no twitching joints) and sleep.
TEST(PhysicsSceneTests, PileOfBoxesAndChainsSettlesWithoutJitter) {
    PhysicsTestWorld scene;
    const auto objects = BuildPile(scene, true);
    scene.Step(2000);
    float fastest = 0.0f;
    for (const SceneObject* object : objects) {
        const Vector3 p = object->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            << object->name();
        EXPECT_GT(p.y, 0.0f) << object->name(); // nothing tunnelled through the floor
        const auto& body = *object->GetComponent<Rigidbody>();
        EXPECT_TRUE(body.IsSleeping()) << object->name();
        fastest =
            std::max({fastest, body.velocity().magnitude(), body.angularVelocity().magnitude()});
    }
    EXPECT_LT(fastest, 0.2f);
}

TEST(PhysicsSceneTests, SameSceneTwiceGivesBitIdenticalPoses) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        PhysicsTestWorld scene;
        const auto objects = BuildPile(scene, true);
        scene.Step(300);
        run = Poses(objects);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0);
}

} // namespace
} // namespace engine::testing
