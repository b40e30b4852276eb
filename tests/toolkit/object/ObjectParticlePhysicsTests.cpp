/*
 * Shoots particles at the floor and checks what the sensor reports for their hits. Emission and
 * simulation are called by hand, so a test knows how many hits to expect and when they happen.
 * Physics steps come before that to set the scene up, and again afterwards to show that no exit
 * follows.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/ObjectParticlePhysics.h"

namespace toolkit {
namespace {

using engine::Vector3;

// A particle system 1 m above the floor shooting straight down.
class ObjectParticlePhysicsTest : public testing::ToolkitWorldFixture {
protected:
    engine::ParticleSystem& AddEffect() {
        auto& effect = scene().CreateObject("Effect");
        effect.transform().SetPosition(Vector3(0, 1, 0));
        effect.transform().SetEulerAngles(Vector3(90, 0, 0)); // +z points down
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        // No automatic emission, no spread and no bounce: the particles fly in one straight line,
        // and the number of hits follows from the number passed to Emit.
        particles.rateOverTime = 0;
        particles.shapeAngle = 0;
        particles.shapeRadius = 0;
        particles.collision = true;
        particles.bounce = 0;
        return particles;
    }
};

TEST_F(ObjectParticlePhysicsTest, EachParticleHitRaisesAnEnterAndNothingIsKept) {
    auto& particles = AddEffect();
    auto& sensor = particles.sceneObject().AddComponent<ObjectParticlePhysics>();
    testing::SensorLog log(sensor);
    Step(1); // colliders join the physics world; the sensor starts
    particles.Emit(2);
    particles.Simulate(0.4f); // 2 m down: through the floor's top
    // Two particles on the same floor give two enters, so hits are not merged by collider.
    ASSERT_EQ(log.events, (std::vector<std::string>{"enter Floor", "enter Floor"}));
    EXPECT_NE(log.records[0], nullptr);
    // A particle hit is a moment and not a lasting contact: the enter is raised, but no collision
    // stays open that could end later.
    EXPECT_FALSE(sensor.IsColliding());
    Step(5);
    EXPECT_EQ(log.events.size(), 2u); // never an exit
}

TEST_F(ObjectParticlePhysicsTest, RecordsCarryTheHitPointAndCollider) {
    auto& particles = AddEffect();
    auto& sensor = particles.sceneObject().AddComponent<ObjectParticlePhysics>();
    std::vector<std::pair<Vector3, const engine::Collider*>> hits;
    // Takes the values out during the call, so the checks on them below don't depend on the record
    // any more.
    sensor.OnCollisionEnterEvent.AddListener([&](engine::Ref<testing::SensorLog::CollisionData> d) {
        hits.emplace_back(d->Point, d->OtherCollider.get());
        // Particle hits bring no cast length or surface normal, so both fields stay at zero.
        EXPECT_EQ(d->Distance, 0.0f);
        EXPECT_EQ(d->Normal, Vector3());
    });
    Step(1);
    particles.Emit(1);
    particles.Simulate(0.4f);
    ASSERT_EQ(hits.size(), 1u);
    // The effect starts at y = 1 and shoots down, so the hit lies on the floor's top at y = 0.
    EXPECT_NEAR(hits[0].first.y, 0.0f, 1e-3f);
    EXPECT_EQ(hits[0].second, floor->GetComponent<engine::Collider>());
}

} // namespace
} // namespace toolkit
