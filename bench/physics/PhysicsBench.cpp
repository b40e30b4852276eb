// Our physics layer against raw Bullet doing the same work in the same run:
// one step of 40 eleven-body chains (ball joints) and 300 boxes on a floor,
// and ray casts and sphere overlaps into that scene. Prints ours / raw.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kChains = 40;
constexpr int kLinks = 11;
constexpr int kBoxes = 300;
// Full edge lengths, as BoxCollider takes them. RawScene's linkShape holds half of each, as
// btBoxShape expects, so the two must change together.
const Vector3 kLink(0.4f, 0.2f, 0.2f);

// Lattice coordinates are small whole numbers, exact as floats.
float AsFloat(int n) {
    return static_cast<float>(n);
}

// Fills layers of 10 by 10, three for 300 boxes. Box 234 has column 4, row 3 and layer 2, which
// gives (-1.5, 3.0, -3.0). Unit boxes start 0.5 apart sideways, 0.2 apart vertically and 0.1 above
// the floor, so none overlap at the start.
Vector3 BoxPosition(int i) {
    return Vector3(-7.5f + 1.5f * AsFloat(i % 10), 0.6f + 1.2f * AsFloat(i / 100),
                   -7.5f + 1.5f * AsFloat(i / 10 % 10));
}
// Eight chains to a layer, each laid out along x. Chain 13, link 2 is in layer 1, row 5, which
// gives (-1.35, 5.6, 1.5). The 0.45 spacing leaves 0.05 between links 0.4 long.
Vector3 LinkPosition(int chain, int link) {
    return Vector3(-2.25f + 0.45f * AsFloat(link), 5.0f + 0.6f * AsFloat(chain / 8),
                   -6.0f + 1.5f * AsFloat(chain % 8));
}

// Built from engine components at the same positions and with the same masses for links as
// RawScene. The ratios mean something only while both scenes describe the same work, so a change
// to one belongs in the other too.
struct OurScene {
    engine::World world;
    OurScene() {
        engine::Time::SetFixedDeltaTime(kStep);
        auto& scene = world.scene();
        auto& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>().size = Vector3(40, 1, 40);
        for (int i = 0; i < kBoxes; ++i) {
            auto& box = scene.CreateObject("Box");
            box.transform().SetPosition(BoxPosition(i));
            box.AddComponent<engine::BoxCollider>();
            box.AddComponent<engine::Rigidbody>();
        }
        for (int c = 0; c < kChains; ++c) {
            engine::Rigidbody* previous = nullptr;
            for (int l = 0; l < kLinks; ++l) {
                auto& link = scene.CreateObject("Link");
                link.transform().SetPosition(LinkPosition(c, l));
                link.AddComponent<engine::BoxCollider>().size = kLink;
                auto& body = link.AddComponent<engine::Rigidbody>();
                body.mass = 0.5f;
                // The first link has nothing before it, so 11 links make 10 joints and both ends
                // of a chain hang free.
                if (previous) {
                    auto& joint = link.AddComponent<engine::CharacterJoint>();
                    // Half the 0.45 link spacing, so the anchor lies midway between the two link
                    // centres.
                    joint.anchor = Vector3(-0.225f, 0, 0);
                    joint.connectedBody = previous;
                }
                previous = &body;
            }
        }
        // One step before any timing, matched by the one that ends RawScene's constructor, so
        // queries on both sides meet a scene that has been stepped once.
        engine::Physics::Simulate(kStep);
    }
};

// Member order matters: the world keeps pointers to the dispatcher, broadphase, solver and
// configuration, so they are built before it and destroyed after it. The shapes must likewise
// outlive the bodies that point to them.
struct RawScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape linkShape{btVector3(0.2f, 0.1f, 0.1f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;

    // A mass of 0 makes a static body, whose inertia stays zero. The bodies vector owns the body
    // and the world only points to it; the returned reference survives growth of the vector
    // because each body has its own allocation.
    btRigidBody& Add(btCollisionShape& shape, float mass, const Vector3& p) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape.calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // Added to the existing flags, because the constructor has already marked a massless body
        // as static and addRigidBody reads that mark.
        bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() |
                                         btCollisionObject::CF_HAS_FRICTION_ANCHOR);
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    RawScene() {
        // Sorts the overlapping pairs before they are dispatched, so the order of contacts doesn't
        // depend on the pair cache's history.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        // Bounds are then refreshed for active bodies only, not for the floor or sleeping ones.
        world.setForceUpdateAllAabbs(false);
        // Set before the bodies are added, since addRigidBody hands the world's current gravity to
        // each non-static body.
        world.setGravity(btVector3(0, -9.81f, 0));
        // The solver settings our layer uses: two friction directions with
        // anchors, two sweeps for each of a body's 10 iterations.
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        world.getSolverInfo().m_numIterations = 20;
        Add(floorShape, 0, Vector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i) {
            Add(boxShape, 1, BoxPosition(i));
        }
        for (int c = 0; c < kChains; ++c) {
            btRigidBody* previous = nullptr;
            for (int l = 0; l < kLinks; ++l) {
                btRigidBody& body = Add(linkShape, 0.5f, LinkPosition(c, l));
                if (previous) {
                    // Both frames name the same point at the start: link 1 at x = -1.8 less 0.225
                    // and link 0 at -2.25 plus 0.225 are both -2.025, so the joint begins without
                    // error.
                    btTransform frameA(btQuaternion::getIdentity(), btVector3(-0.225f, 0, 0));
                    btTransform frameB(btQuaternion::getIdentity(), btVector3(0.225f, 0, 0));
                    joints.push_back(std::make_unique<btGeneric6DofSpring2Constraint>(
                        body, *previous, frameA, frameB, RO_XYZ));
                    auto& joint = *joints.back();
                    for (int i = 0; i < 3; ++i) {
                        // Equal lower and upper limits lock the three linear axes, leaving a ball
                        // joint.
                        joint.setLimit(i, 0, 0);
                    }
                    // Indices 3 to 5 are the angular axes and take radians: x may turn from -20 to
                    // 70 degrees, y and z 40 either way.
                    joint.setLimit(3, -20 * SIMD_RADS_PER_DEG, 70 * SIMD_RADS_PER_DEG);
                    joint.setLimit(4, -40 * SIMD_RADS_PER_DEG, 40 * SIMD_RADS_PER_DEG);
                    joint.setLimit(5, -40 * SIMD_RADS_PER_DEG, 40 * SIMD_RADS_PER_DEG);
                    // Equal to m_numIterations, so the joints are solved in every sweep.
                    joint.setOverrideNumSolverIterations(20);
                    // True turns off collision between the two linked bodies, which would
                    // otherwise push against the joint when a chain folds.
                    world.addConstraint(&joint, true);
                }
                previous = &body;
            }
        }
        // With 0 substeps Bullet takes exactly one step of the given length, with no time carried
        // over or interpolated.
        world.stepSimulation(kStep, 0, kStep);
    }
    // Joints go first, since removing one still touches its two bodies. Both vectors are destroyed
    // before the world, so without these calls the world would be left with pointers to freed
    // objects.
    ~RawScene() {
        for (auto& joint : joints) {
            world.removeConstraint(joint.get());
        }
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
    }
};

// The scene is kept between iterations, so each step continues from the last and the time is an
// average over the fall and what follows it.
void BM_StepOurs(benchmark::State& state) {
    OurScene scene;
    for (auto _ : state) {
        scene.world.Frame(kStep);
    }
}
void BM_StepRaw(benchmark::State& state) {
    RawScene scene;
    for (auto _ : state) {
        scene.world.stepSimulation(kStep, 0, kStep);
    }
}

// Walks a 100 by 100 grid 0.16 apart and wraps after 10000 points: i = 250 gives x = 0 and z =
// -7.68. Height 10 is above the highest chains, which start at 7.4.
Vector3 RayOrigin(int i) {
    return Vector3(-8.0f + 0.16f * AsFloat(i % 100), 10.0f, -8.0f + 0.16f * AsFloat(i / 100 % 100));
}

void BM_RaycastOurs(benchmark::State& state) {
    OurScene scene;
    int i = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::Physics::Raycast(RayOrigin(i++), Vector3(0, -1, 0), hit, 20.0f));
    }
}
void BM_RaycastRaw(benchmark::State& state) {
    RawScene scene;
    int i = 0;
    for (auto _ : state) {
        const Vector3 o = RayOrigin(i++);
        const btVector3 from(o.x, o.y, o.z);
        // Bullet takes end points where our call takes a direction and a length; 20 down from the
        // origin matches the 20.0f there and passes through the floor.
        const btVector3 to(o.x, o.y - 20.0f, o.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        scene.world.rayTest(from, to, callback);
        benchmark::DoNotOptimize(callback.hasHit());
    }
}

void BM_OverlapOurs(benchmark::State& state) {
    OurScene scene;
    int i = 0;
    for (auto _ : state) {
        // Only x and z of the grid point are used. A unit sphere at height 0.5 spans -0.5 to 1.5,
        // so it reaches the floor and the lowest boxes.
        const Vector3 o = RayOrigin(i++);
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(Vector3(o.x, 0.5f, o.z), 1.0f));
    }
}

struct RawOverlap : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> found;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int) override {
        // Bullet can also report points that are close but still apart; those have a positive
        // distance and are dropped. An entry is added per contact point, not per body.
        if (point.getDistance() <= 0) {
            found.push_back(other->getCollisionObject());
        }
        return 0;
    }
};

void BM_OverlapRaw(benchmark::State& state) {
    RawScene scene;
    btSphereShape sphere(1.0f);
    // Never added to the world: contactTest accepts a loose object, so moving it costs no
    // broadphase update.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    int i = 0;
    for (auto _ : state) {
        const Vector3 o = RayOrigin(i++);
        query.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(o.x, 0.5f, o.z)));
        // Made anew each time so found starts empty; growing it is part of the timed work.
        RawOverlap callback;
        scene.world.contactTest(&query, callback);
        benchmark::DoNotOptimize(callback.found.size());
    }
}

// main finds these results by name, BM_ plus Step, Raycast or Overlap plus Ours or Raw. An added
// Arg would put a suffix on the name and the ratio would no longer print. Both of a pair need the
// same unit, because the stored times are in it.
BENCHMARK(BM_StepOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastOurs);
BENCHMARK(BM_RaycastRaw);
BENCHMARK(BM_OverlapOurs);
BENCHMARK(BM_OverlapRaw);

// Collects each run's time per iteration so main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A later run with the same name replaces the earlier one.
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"Step", "Raycast", "Overlap"}) {
        const std::string ours = std::string("BM_") + name + "Ours";
        const std::string raw = std::string("BM_") + name + "Raw";
        // A benchmark filter can leave out either side. The count checks come first because
        // operator[] would insert a zero for a missing name, and the last test prevents a division
        // by zero. Times of 1200 and 1000 print 1.200.
        if (reporter.times.count(ours) && reporter.times.count(raw) && reporter.times[raw] > 0) {
            std::printf("%s ratio (ours / raw Bullet): %.3f\n", name,
                        reporter.times[ours] / reporter.times[raw]);
        }
    }
    benchmark::Shutdown();
}
