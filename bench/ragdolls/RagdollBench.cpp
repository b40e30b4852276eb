// Cost of one physics frame (0.02 s, one fixed step) with 40 rig characters
// standing on a floor, 2 m apart:
//  - Alive: the puppet drives every joint and pins the root;
//  - MusclesOff: the same characters with muscleWeight 0 (pinned, not driven);
//  - Limp: the same characters killed, lying where they fell;
//  - RawBullet: the same bodies and joints stepped by Bullet directly, with an
//    inline controller of the same laws (motors to the rest pose, the root's
//    weight carried and turned upright) and none of the engine around it.
// Ratios to report: Alive / MusclesOff and Alive / RawBullet.

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"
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

    Field() {
        engine::Time::SetFixedDeltaTime(kStep);
        auto& floor = world.scene().CreateObject("Floor");
        floor.transform().SetPosition(engine::Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>().size = engine::Vector3(60, 1, 60);
        for (int i = 0; i < kCharacters; ++i) {
            const engine::Vector3 at(2.0f * static_cast<float>(i % 8) - 7.0f, 0.0f,
                                     2.0f * static_cast<float>(i / 8) - 4.0f);
            rigs.push_back(engine::PuppetTestRig::Build(world.scene(), at));
        }
        Run(1.0f);
    }
    void Run(float seconds) { world.Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }
};

void BM_Alive(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        field.world.Step(1, kStep);
    }
}
BENCHMARK(BM_Alive)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_MusclesOff(benchmark::State& state) {
    Field field;
    for (auto& rig : field.rigs) {
        rig.puppet().muscleWeight = 0.0f;
    }
    field.Run(0.5f);
    for (auto _ : state) {
        field.world.Step(1, kStep);
    }
}
BENCHMARK(BM_MusclesOff)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Limp(benchmark::State& state) {
    Field field;
    for (auto& rig : field.rigs) {
        rig.puppet().Kill();
    }
    field.Run(3.0f);
    for (auto _ : state) {
        field.world.Step(1, kStep);
    }
}
BENCHMARK(BM_Limp)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The puppet's laws written straight against Bullet, without the engine.
struct RawCharacter {
    btRigidBody* pelvis = nullptr;
    btRigidBody* chest = nullptr;
    float mass = 0.0f;
    float height = 0.0f;
    struct Motor {
        btGeneric6DofSpring2Constraint* constraint;
        bool unlocked[3];
        float torque;
    };
    std::vector<Motor> motors;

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
        pelvis->activate(true);
        for (btRigidBody* body : {pelvis, chest}) {
            btVector3 axis(0, 0, 0);
            const btQuaternion q = body->getOrientation().inverse();
            const float angle = q.getAngleShortestPath();
            if (angle > 1e-6f) {
                axis = (q.getW() < 0 ? -q.getAxis() : q.getAxis()) * angle;
            }
            const btVector3 torque =
                0.5f * 5.0f * (25.0f * axis - 10.0f * body->getAngularVelocity());
            body->applyTorque(torque.length() > 600.0f ? torque * (600.0f / torque.length())
                                                       : torque);
        }
    }
};

void BM_RawBullet(benchmark::State& state) {
    Field field;
    std::vector<RawCharacter> raw;
    for (auto& rig : field.rigs) {
        rig.puppet().SetEnabled(false);
        RawCharacter c;
        c.pelvis = rig.Body("Pelvis").state().body.get();
        c.chest = rig.Body("Chest").state().body.get();
        c.mass = rig.puppet().supportMass();
        c.height = c.pelvis->getCenterOfMassPosition().y();
        for (const engine::Muscle& m : rig.puppet().muscles) {
            if (engine::ConfigurableJoint* j = m.joint.get()) {
                c.motors.push_back({j->state().constraint.get(),
                                    {j->angularXMotion != engine::ConfigurableJointMotion::Locked,
                                     j->angularYMotion != engine::ConfigurableJointMotion::Locked,
                                     j->angularZMotion != engine::ConfigurableJointMotion::Locked},
                                    m.strength});
            }
        }
        raw.push_back(c);
    }
    btDiscreteDynamicsWorld& bullet = engine::PhysicsWorld::Current().bullet();
    const auto step = [&] {
        for (RawCharacter& c : raw) {
            c.Control();
        }
        bullet.stepSimulation(kStep, 0, kStep);
    };
    for (int i = 0; i < 25; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
    }
}
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
