// Headless frame cost of the field a player builds with every limit used:
// 15 alive characters (5 of each kind, puppets driving) and 300 props of every
// kind, and a stress field of 40 characters and the same props. One 0.02 s
// physics step per frame; the frame is the whole of it (game, puppets, the
// props' menus, physics).
//
// The props fall in five rows of 60 along one line at 1.2 m spacing, so most
// come to rest on the floor or against a neighbour and some on top of others;
// the characters stand 1.5 m apart in front of them. The heap takes 10-15 s
// to stop collapsing, so each field settles for 20 s before it is measured;
// the awake bodies after 5 s and 10 s are reported too. BM_Field also runs
// the characters alone and the props alone, to show what each costs. Per
// field, every iteration times, each on its own copy of the settled field:
//  - FrameMs: one whole frame;
//  - BulletMs: Bullet stepping the same world (our tick callback and solver
//    settings, no game, puppet, transforms or notifications);
//  - PlainMs: a plain Bullet world of the same bodies and joints with Bullet's
//    defaults (10 iterations, one friction direction, no friction anchors,
//    default sleeping, no drives or pins: its characters go limp).
// Medians are reported, with the ratios FrameMs / BulletMs (ours beside
// Bullet's) and FrameMs / PlainMs (the price of the stability choices), and
// the awake bodies and Bullet's manifolds at the end.
// BM_Scaling reports T(40 characters, 300 props) / (4 T(10 characters, 75 props)).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/common/SandboxField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Access.h"
#include "engine/physics/detail/ContactScope.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kStep;

constexpr int kSettleChecks[] = {250, 500, 1000}; // frames: 5, 10 and 20 s
constexpr int kMeasuredFrames = 100;
constexpr int kPropsPerRow = 60;
constexpr float kPropSpacing = 1.2f;      // m
constexpr float kCharacterSpacing = 1.5f; // m

struct FieldSize {
    int characters;
    int props;
};
constexpr FieldSize kPlayerField{15, 300};
constexpr FieldSize kStressField{40, 300};
constexpr FieldSize kSmallField{10, 75};

struct CrowdField : bench::SandboxField {
    explicit CrowdField(FieldSize size) {
        for (int i = 0; i < size.characters; ++i) {
            const float x =
                (static_cast<float>(i) - static_cast<float>(size.characters - 1) * 0.5f) *
                kCharacterSpacing;
            SpawnCharacter(i % 3, x);
        }
        for (int i = 0; i < size.props; ++i) {
            const float x = (static_cast<float>(i % kPropsPerRow) -
                             static_cast<float>(kPropsPerRow - 1) * 0.5f) *
                            kPropSpacing;
            const float y = 3.0f + static_cast<float>(i / kPropsPerRow) * 1.5f;
            engine::SceneObject& prop = SpawnProp(bench::kPropTemplates[i % 6], {x, y, 3.0f});
            props.push_back(prop.GetComponent<engine::Rigidbody>());
        }
        int settled = 0;
        for (const int frames : kSettleChecks) {
            world.Step(frames - settled, kStep);
            settled = frames;
            awakeWhileSettling.push_back(physics().debugView().activeBodies);
        }
    }

    std::vector<int> awakeWhileSettling; // after each of kSettleChecks

    std::vector<engine::Rigidbody*> props; // in spawning order, so kinds cycle

    // Awake props of each kind, in the order of bench::kPropTemplates.
    std::vector<int> AwakeProps() const {
        std::vector<int> awake(std::size(bench::kPropTemplates));
        for (std::size_t i = 0; i < props.size(); ++i) {
            awake[i % awake.size()] += props[i]->IsSleeping() ? 0 : 1;
        }
        return awake;
    }

    engine::PhysicsWorld& physics() { return *world.GetSystem<engine::PhysicsWorld>(); }
    btDiscreteDynamicsWorld& bullet() { return engine::detail::Access::Bullet(physics()); }
};

// A copy of a Bullet world's solid bodies, static colliders and joints in a
// world with Bullet's own defaults. Shapes are shared with the original.
class PlainWorld {
public:
    explicit PlainWorld(btDiscreteDynamicsWorld& source) {
        std::unordered_map<const btRigidBody*, btRigidBody*> copies;
        const btCollisionObjectArray& objects = source.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& object = *objects[i];
            if (!object.hasContactResponse()) {
                continue; // triggers push nothing
            }
            const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
            if (const btRigidBody* body = btRigidBody::upcast(&object)) {
                copies[body] = CopyBody(*body, proxy);
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(object.getCollisionShape()));
                copy->setWorldTransform(object.getWorldTransform());
                copy->setFriction(object.getFriction());
                copy->setRestitution(object.getRestitution());
                world_.addCollisionObject(copy.get(), proxy.m_collisionFilterGroup,
                                          proxy.m_collisionFilterMask);
                statics_.push_back(std::move(copy));
            }
        }
        for (int i = 0; i < source.getNumConstraints(); ++i) {
            CopyJoint(*source.getConstraint(i), copies);
        }
        world_.setGravity(source.getGravity());
    }

    ~PlainWorld() {
        for (auto& joint : joints_) {
            world_.removeConstraint(joint.get());
        }
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
        for (auto& object : statics_) {
            world_.removeCollisionObject(object.get());
        }
    }

    PlainWorld(const PlainWorld&) = delete;
    PlainWorld& operator=(const PlainWorld&) = delete;

    void Step() { world_.stepSimulation(kStep, 0); }

private:
    btRigidBody* CopyBody(const btRigidBody& body, const btBroadphaseProxy& proxy) {
        const btVector3 inverse = body.getInvInertiaDiagLocal();
        const auto invert = [](btScalar v) {
            return v > 0 ? 1 / v : 0;
        };
        const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(body.getCollisionShape()),
            btVector3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z())));
        info.m_startWorldTransform = body.getWorldTransform();
        info.m_friction = body.getFriction();
        info.m_restitution = body.getRestitution();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setCollisionFlags(body.getCollisionFlags() & (btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        if (body.isKinematicObject()) {
            copy->setActivationState(DISABLE_DEACTIVATION);
        }
        copy->setLinearVelocity(body.getLinearVelocity());
        copy->setAngularVelocity(body.getAngularVelocity());
        copy->setLinearFactor(body.getLinearFactor());
        copy->setAngularFactor(body.getAngularFactor());
        world_.addRigidBody(copy.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
        bodies_.push_back(std::move(copy));
        return bodies_.back().get();
    }

    void CopyJoint(btTypedConstraint& constraint,
                   const std::unordered_map<const btRigidBody*, btRigidBody*>& copies) {
        auto* joint = dynamic_cast<btGeneric6DofSpring2Constraint*>(&constraint);
        if (!joint) {
            return;
        }
        const auto copyOf = [&](btRigidBody& body) -> btRigidBody& {
            const auto it = copies.find(&body);
            return it == copies.end() ? btTypedConstraint::getFixedBody() : *it->second;
        };
        btRigidBody& a = copyOf(joint->getRigidBodyA());
        btRigidBody& b = copyOf(joint->getRigidBodyB());
        auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(
            a, b, joint->getFrameOffsetA(), joint->getFrameOffsetB(), joint->getRotationOrder());
        for (int axis = 0; axis < 3; ++axis) {
            *copy->getRotationalLimitMotor(axis) = *joint->getRotationalLimitMotor(axis);
        }
        *copy->getTranslationalLimitMotor() = *joint->getTranslationalLimitMotor();
        const bool linkedCollide = joint->getRigidBodyA().checkCollideWith(&joint->getRigidBodyB());
        world_.addConstraint(copy.get(), !linkedCollide);
        joints_.push_back(std::move(copy));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints_;
};

template <typename Work> double MillisecondsOf(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Out of line, so that a profile can single out each measured part.
[[gnu::noinline]] double TimeFrame(engine::World& world) {
    return MillisecondsOf([&] { world.Frame(kStep); });
}
[[gnu::noinline]] double TimeBulletStep(btDiscreteDynamicsWorld& world) {
    return MillisecondsOf([&] { world.stepSimulation(kStep, 0); });
}
[[gnu::noinline]] double TimePlainStep(PlainWorld& world) {
    return MillisecondsOf([&] { world.Step(); });
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_Field(benchmark::State& state, FieldSize size) {
    CrowdField field(size);
    CrowdField raw(size);
    PlainWorld plain(field.bullet());
    // The engine's material callback, as in an engine step.
    const engine::detail::ContactScope contacts(raw.physics());
    std::vector<double> frames, steps, plainSteps;
    for (auto _ : state) {
        const double frame = TimeFrame(field.world);
        steps.push_back(TimeBulletStep(raw.bullet()));
        plainSteps.push_back(TimePlainStep(plain));
        frames.push_back(frame);
        state.SetIterationTime(frame / 1e3);
    }
    const double frame = Median(frames);
    const double step = Median(steps);
    const double plainStep = Median(plainSteps);
    const engine::PhysicsDebugView view = field.physics().debugView();
    state.counters["FrameMs"] = frame;
    state.counters["BulletMs"] = step;
    state.counters["PlainMs"] = plainStep;
    state.counters["VsBullet"] = frame / step;
    state.counters["VsPlain"] = frame / plainStep;
    state.counters["Awake"] = view.activeBodies;
    state.counters["AwakeAt5s"] = field.awakeWhileSettling[0];
    state.counters["AwakeAt10s"] = field.awakeWhileSettling[1];
    state.counters["Bodies"] = view.bodies;
    const std::vector<int> awakeProps = field.AwakeProps();
    const char* const kinds[] = {"AwakeCrates", "AwakeBarrels", "AwakeBalls",
                                 "AwakePlanks", "AwakeBricks",  "AwakeTyres"};
    for (std::size_t kind = 0; kind < awakeProps.size(); ++kind) {
        state.counters[kinds[kind]] = awakeProps[kind];
    }
    state.counters["Manifolds"] = field.bullet().getDispatcher()->getNumManifolds();
}
BENCHMARK_CAPTURE(BM_Field, Player, kPlayerField)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Field, Characters, FieldSize{kPlayerField.characters, 0})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Field, Props, FieldSize{0, kPlayerField.props})
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Field, Stress, kStressField)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Scaling(benchmark::State& state) {
    CrowdField small(kSmallField);
    CrowdField large(kStressField);
    std::vector<double> smallFrames, largeFrames;
    for (auto _ : state) {
        smallFrames.push_back(TimeFrame(small.world));
        largeFrames.push_back(TimeFrame(large.world));
        state.SetIterationTime(largeFrames.back() / 1e3);
    }
    const double smallFrame = Median(smallFrames);
    const double largeFrame = Median(largeFrames);
    state.counters["SmallMs"] = smallFrame;
    state.counters["LargeMs"] = largeFrame;
    state.counters["Scaling"] = largeFrame / (4 * smallFrame);
}
BENCHMARK(BM_Scaling)->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
