/*
 * Steps particle systems through small worlds and checks particle counts, positions and collision
 * reports against values worked out by hand. World::Step drives a system through the normal frame
 * path, while Emit and Simulate add particles and move them directly, without emission timing. The
 * fixture owns the world, so references from AddSystem are valid only while it lives.
 * CollisionProbe listens on both sides of a hit.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Records the particle collisions an object hears about.
class CollisionProbe : public Component {
    ENGINE_COMPONENT(CollisionProbe, Component)
public:
    // Keeps plain pointers in the order the calls arrive; the world owns the objects, so read them
    // only while it lives.
    void OnParticleCollision(SceneObject& other) override { others.push_back(&other); }
    std::vector<SceneObject*> others;
};

const TypeInfo& CollisionProbe::StaticType() {
    // The static reference makes the definition run once, on first use, and later calls return the
    // same TypeInfo.
    static const TypeInfo& type = DefineComponent<CollisionProbe, Component>("CollisionProbe");
    return type;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& AddSystem() {
        auto& object = world.scene().CreateObject("Effect");
        auto& system = object.AddComponent<ParticleSystem>();
        // Turns off steady emission so that tests count only what they emit by burst or by hand.
        system.rateOverTime = 0;
        return system;
    }
    World world;
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnTimeAndLifetimeEndsParticles) {
    ParticleSystem& system = AddSystem();
    system.bursts = {{0.0f, 5}, {0.25f, 3}};
    system.rateOverTime = 10; // one every 0.1 s
    system.startLifetime = 0.5f;
    world.Step(1, 0.1f);
    EXPECT_EQ(system.particleCount(), 5 + 1);
    world.Step(2, 0.1f); // t = 0.3: the second burst and two more from the rate
    EXPECT_EQ(system.particleCount(), 5 + 3 + 3);
    world.Step(3, 0.1f); // t = 0.6: the first frame's particles are 0.5 s old
    // Gone are the burst at 0 and the rate particle from 0.1; left are the three from 0.25 and the
    // five emitted from 0.2 to 0.6.
    EXPECT_EQ(system.particleCount(), 3 + 5);
}

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDurationAndDiesOut) {
    ParticleSystem& system = AddSystem();
    system.looping = false;
    system.duration = 0.2f;
    system.startLifetime = 0.3f;
    system.bursts = {{0.0f, 4}};
    // Emission ends at 0.2, but after three steps the first frame's particles are only 0.2 s old,
    // so the system has stopped playing and is still alive. The fourth step brings them to their
    // 0.3 s lifetime.
    world.Step(3, 0.1f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.isAlive());
    world.Step(1, 0.1f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isAlive());
    // Starts over from time 0, so the burst fires again.
    system.Play();
    world.Step(1, 0.1f);
    EXPECT_EQ(system.particleCount(), 4);
    system.Stop(true);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayStartsTheLayersBelowUnlessToldNotTo) {
    ParticleSystem& root = AddSystem();
    root.playOnAwake = false;
    auto& layer = world.scene().CreateObject("Smoke", &root.transform());
    auto& smoke = layer.AddComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    root.Stop();
    smoke.Stop();
    root.Play(false);
    EXPECT_FALSE(smoke.isPlaying());
    root.Play();
    EXPECT_TRUE(root.isPlaying());
    EXPECT_TRUE(smoke.isPlaying());
}

TEST_F(ParticleSystemTest, ConeShootsAlongForwardUnderGravityInWorldSpace) {
    ParticleSystem& system = AddSystem();
    system.simulationSpace = ParticleSpace::World;
    system.shapeAngle = 0;
    system.shapeRadius = 0;
    system.startSpeed = 2;
    system.gravityModifier = 1;
    system.transform().SetPosition({1, 0, 0});
    system.Emit(1);
    system.Simulate(0.5f);
    const Particle& p = system.particles().front();
    // Velocity changes before position within the single step: y is -9.81 * 0.5 * 0.5, twice the
    // drop of the exact parabola, and z is 2 * 0.5.
    EXPECT_TRUE(Approximately(p.position, {1, -9.81f * 0.25f, 1}, 1e-4f));
    // Moving the emitter leaves world-space particles behind.
    system.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Approximately(system.WorldPosition(p), p.position));
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem& a = AddSystem();
    ParticleSystem& b = AddSystem();
    // Neither system is given a seed, so the test relies on both starting from the same one.
    for (ParticleSystem* system : {&a, &b}) {
        system->shape = ParticleShape::Sphere;
        system->bursts = {{0.0f, 20}};
    }
    world.Step(3, 0.05f);
    ASSERT_EQ(a.particleCount(), 20);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    }
}

TEST_F(ParticleSystemTest, HitsOnCollidersReachBothObjectsWithTheIntersections) {
    auto& floor = world.scene().CreateObject("Floor");
    floor.transform().SetPosition({0, -1, 0});
    floor.AddComponent<BoxCollider>().size = {10, 1, 10}; // top at y = -0.5
    auto& floorProbe = floor.AddComponent<CollisionProbe>();
    ParticleSystem& system = AddSystem();
    auto& effectProbe = system.sceneObject().AddComponent<CollisionProbe>();
    system.transform().SetEulerAngles({90, 0, 0}); // +z points down
    system.shapeAngle = 0;
    system.shapeRadius = 0;
    system.startSpeed = 5;
    system.collision = true;
    // Without bounce a particle stays where it struck, which lets the last check expect it at the
    // floor's top.
    system.bounce = 0;
    system.Emit(3);
    world.Step(1, 0.02f);  // colliders join the physics world
    system.Simulate(0.2f); // 1 m down: through the floor's top
    ASSERT_FALSE(floorProbe.others.empty());
    EXPECT_EQ(floorProbe.others.front(), &system.sceneObject());
    ASSERT_FALSE(effectProbe.others.empty());
    EXPECT_EQ(effectProbe.others.front(), &floor);
    const auto events = system.CollisionEvents(floor);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(events[0].intersection.y, -0.5f, 1e-3f);
    EXPECT_TRUE(Approximately(events[0].normal, Vector3::up(), 1e-4f));
    EXPECT_NEAR(system.WorldPosition(system.particles()[0]).y, -0.5f, 0.01f);
}

} // namespace
} // namespace engine
