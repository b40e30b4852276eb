// Cost of one frame with one physics step (0.02 s) for 40 rig characters on
// a floor, 2 m apart. Sleeping is off everywhere: dead bodies in a busy field
// touch one another and never sleep, and no case should win by sleeping.
//  - Alive: the puppet drives every joint and pins the root; they stand.
//  - Limp: the same characters killed and lying where they fell.
//  - RawStanding: the same bodies and joints stepped by Bullet directly, with
//    the puppet's laws written inline (motors to the rest pose, the root's
//    weight carried and turned upright) and none of the engine around them.
//  - RawLimp: the killed characters stepped by Bullet directly.
//  - AliveControllerOnly: the puppets' per-step work alone.
// Ratios to report: Alive / Limp (muscles on ÷ off) and Alive / RawStanding;
// Limp / RawLimp is the engine's own cost around Bullet.

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/RigField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/ContactScope.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr int kCharacters = 40;
constexpr float kStep = 0.02f;

struct Field {
    engine::World world;
    std::vector<engine::PuppetTestRig> rigs;

    explicit Field(bool killed) {
        gDisableDeactivation = true;
        engine::Time::SetFixedDeltaTime(kStep);
        rigs = bench::BuildRigField(world, kCharacters);
        Run(1.0f);
        if (killed) {
            for (auto& rig : rigs) {
                rig.puppet().Kill();
            }
            Run(3.0f);
        }
    }
    void Run(float seconds) { world.Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }
};

void StepEngine(benchmark::State& state, bool killed) {
    Field field(killed);
    for (auto _ : state) {
        field.world.Step(1, kStep);
    }
}

void BM_Alive(benchmark::State& state) {
    StepEngine(state, false);
}
void BM_Limp(benchmark::State& state) {
    StepEngine(state, true);
}

// The puppets' own share of an Alive step: their FixedUpdate without the physics.
void BM_AliveControllerOnly(benchmark::State& state) {
    Field field(false);
    for (auto _ : state) {
        for (auto& rig : field.rigs) {
            rig.puppet().FixedUpdate();
        }
    }
}

// The puppet's laws written straight against Bullet.
struct RawCharacter {
    struct Motor {
        btGeneric6DofSpring2Constraint* constraint;
        bool unlocked[3];
        float torque; // N·m
    };
    btRigidBody* pelvis = nullptr;
    btRigidBody* chest = nullptr;
    float mass = 0.0f;   // kg
    float height = 0.0f; // m
    std::vector<Motor> motors;

    explicit RawCharacter(engine::PuppetTestRig& rig)
        : pelvis(engine::detail::StateOf(rig.Body("Pelvis")).body.get()),
          chest(engine::detail::StateOf(rig.Body("Chest")).body.get()),
          mass(rig.puppet().supportMass()), height(pelvis->getCenterOfMassPosition().y()) {
        for (const engine::Muscle& m : rig.puppet().muscles) {
            if (engine::ConfigurableJoint* j = m.joint.get()) {
                using engine::ConfigurableJointMotion;
                motors.push_back({engine::detail::StateOf(*j).constraint.get(),
                                  {j->angularXMotion != ConfigurableJointMotion::Locked,
                                   j->angularYMotion != ConfigurableJointMotion::Locked,
                                   j->angularZMotion != ConfigurableJointMotion::Locked},
                                  m.strength});
            }
        }
    }

    void Control() {
        for (Motor& m : motors) {
            m.constraint->calculateTransforms();
            for (int axis = 0; axis < 3; ++axis) {
                if (m.unlocked[axis]) {
                    const float speed =
                        std::clamp(-10.0f * m.constraint->getAngle(axis), -10.0f, 10.0f);
                    m.constraint->enableMotor(3 + axis, true);
                    m.constraint->setTargetVelocity(3 + axis, speed);
                    m.constraint->setMaxMotorForce(3 + axis, m.torque);
                }
            }
        }
        const btVector3 v = pelvis->getLinearVelocity();
        const float e = height - pelvis->getCenterOfMassPosition().y();
        const float lift = std::clamp(25.0f * (e - kStep * v.y()) - 10.0f * v.y(), -9.81f, 9.81f);
        pelvis->applyCentralForce(
            btVector3(-3.0f * mass * v.x(), mass * (9.81f + lift), -3.0f * mass * v.z()));
        for (btRigidBody* body : {pelvis, chest}) {
            const btQuaternion q = body->getOrientation().inverse();
            const float angle = q.getAngleShortestPath();
            const btVector3 axis = angle > 1e-6f
                                       ? (q.getW() < 0 ? -q.getAxis() : q.getAxis()) * angle
                                       : btVector3(0, 0, 0);
            const btVector3 torque = 2.5f * (25.0f * axis - 10.0f * body->getAngularVelocity());
            body->applyTorque(torque.length() > 600.0f ? torque * (600.0f / torque.length())
                                                       : torque);
        }
    }
};

void StepRaw(benchmark::State& state, bool killed) {
    Field field(killed);
    std::vector<RawCharacter> raw;
    for (auto& rig : field.rigs) {
        rig.puppet().SetEnabled(false);
        raw.emplace_back(rig);
    }
    btDiscreteDynamicsWorld& bullet =
        engine::detail::Access::Bullet(engine::PhysicsWorld::Current());
    // The engine's material callback, as in an engine step.
    const engine::detail::ContactScope contacts(engine::PhysicsWorld::Current());
    for (auto _ : state) {
        if (!killed) {
            for (RawCharacter& c : raw) {
                c.Control();
            }
        }
        bullet.stepSimulation(kStep, 0, kStep);
    }
}

void BM_RawStanding(benchmark::State& state) {
    StepRaw(state, false);
}
void BM_RawLimp(benchmark::State& state) {
    StepRaw(state, true);
}

// The host is shared: the fastest repetition is the least disturbed one.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->Repetitions(7)
        ->ComputeStatistics("min", Fastest);
}

BENCHMARK(BM_Alive)->Apply(Configure);
BENCHMARK(BM_AliveControllerOnly)->Apply(Configure);
BENCHMARK(BM_Limp)->Apply(Configure);
BENCHMARK(BM_RawStanding)->Apply(Configure);
BENCHMARK(BM_RawLimp)->Apply(Configure);

} // namespace

BENCHMARK_MAIN();
