/*
 * Checks collecting the rigidbodies below a root and changing them in bulk, both by direct calls
 * and through the awake flags. Tests build an inactive hierarchy, add the component, set its
 * fields and only then activate the root, because activation is what triggers the awake work. The
 * operations act on the list made by the last refresh, so tests that do not refresh on awake call
 * RefreshComponents first. The fixture's own list of bodies, in creation order, serves as the
 * independent record to compare with.
 */
#include "sandbox/batch/RigidbodyArrayOperations.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {
namespace {

using engine::Rigidbody;

// A root with `count` bodies below it, chained two deep, spread out so they do not touch.
class RigidbodyArrayOperationsTest : public ::testing::Test {
protected:
    engine::SceneObject& BuildHierarchy(int count) {
        auto& root = world.scene().CreateObject("Root");
        // Kept inactive so that the component added later does not awake before the test has set
        // its fields.
        root.SetActive(false);
        engine::Transform* parent = &root.transform();
        for (int i = 0; i < count; ++i) {
            auto& part = world.scene().CreateObject("Part" + std::to_string(i), parent);
            // Centres are 2 apart and radii 0.4, which leaves a gap of 1.2 between neighbours, so
            // contacts do not disturb the velocities.
            part.transform().SetPosition({static_cast<float>(i) * 2, 10, 0});
            part.AddComponent<engine::SphereCollider>().radius = 0.4f;
            auto& body = part.AddComponent<Rigidbody>();
            // Masses run 1, 2, 3 and so on, so an operation that evens them out or depends on them
            // shows up.
            body.mass = 1.0f + static_cast<float>(i);
            body.useGravity = false;
            bodies.push_back(&body);
            // An even part becomes the parent of the next one, and after an odd part the chain
            // returns to the root: Part1 hangs below Part0, Part2 below the root, Part3 below
            // Part2.
            parent = i % 2 == 0 ? &part.transform() : &root.transform();
        }
        return root;
    }

    RigidbodyArrayOperations& AddOperations(engine::SceneObject& root) {
        auto& operations = root.AddComponent<RigidbodyArrayOperations>();
        return operations;
    }

    engine::World world;
    std::vector<Rigidbody*> bodies;
};

TEST_F(RigidbodyArrayOperationsTest, ApplyAllOnAFreshComponentFailsWithTheEmptyListMessage) {
    auto& root = BuildHierarchy(3);
    auto& operations = AddOperations(root);
    root.SetActive(true);
    try {
        operations.ApplyAll();
        FAIL() << "ApplyAll accepted an empty list";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Rigidbodies list is empty! Try to refresh components.");
    }
    // The default flags collect nothing on activation, so the failed call had no body to change.
    EXPECT_FALSE(bodies[0]->isKinematic);
}

TEST_F(RigidbodyArrayOperationsTest, CreationCollectsAndConfiguresTheWholeHierarchy) {
    auto& root = BuildHierarchy(10);
    auto& operations = AddOperations(root);
    operations.refreshOnAwake = true;
    operations.applyOnAwake = true;
    operations.applyMassSettings = true;
    operations.massMultiplier = 2;
    operations.kinematic = true;
    operations.useGravity = true;
    operations.unfreezeAllRigidbodies = true;
    operations.collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
    operations.rigidbodyInterpolation = engine::RigidbodyInterpolation::Interpolate;
    operations.applySolverIterations = true;
    operations.solverIterations = 12;
    // Freezes one body beforehand, so that the unfreeze setting has something to undo.
    bodies[3]->constraints = engine::kFreezeAll;
    root.SetActive(true);
    ASSERT_EQ(operations.Rigidbodies().size(), 10u);
    for (Rigidbody* body : bodies) {
        // The bodies share a total in equal parts, whatever they weighed before: 10 x 12 = 120
        // with multiplier 2, against 12 x 5 = 60 in the default split test below. The starting
        // masses here add up to 55.
        EXPECT_EQ(body->mass, 12.0f);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(body->useGravity);
        EXPECT_EQ(body->constraints, engine::kFreezeNone);
        EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
        EXPECT_EQ(body->interpolation, engine::RigidbodyInterpolation::Interpolate);
        EXPECT_EQ(body->solverIterations, 12);
        EXPECT_EQ(body->solverVelocityIterations, 1);
    }
}

TEST_F(RigidbodyArrayOperationsTest, DefaultMassSplitOfTwelveBodiesIsFiveEach) {
    auto& root = BuildHierarchy(12);
    auto& operations = AddOperations(root);
    root.SetActive(true);
    operations.RefreshComponents();
    operations.AffectMassWithMultiplier();
    for (Rigidbody* body : bodies) {
        EXPECT_EQ(body->mass, 5.0f);
    }
}

TEST_F(RigidbodyArrayOperationsTest, NegativeSolverCountsAreRejectedBeforeAnyChange) {
    auto& root = BuildHierarchy(3);
    auto& operations = AddOperations(root);
    root.SetActive(true);
    operations.RefreshComponents();
    EXPECT_THROW(operations.SetSolverIterations(-1), std::out_of_range);
    EXPECT_THROW(operations.SetVelocitySolverIterations(-1), std::out_of_range);
    for (Rigidbody* body : bodies) {
        EXPECT_EQ(body->solverIterations, 10);
        EXPECT_EQ(body->solverVelocityIterations, 1);
    }
    // Zero is the lowest accepted count; only negative values are refused.
    operations.SetSolverIterations(0);
    EXPECT_EQ(bodies[2]->solverIterations, 0);
}

TEST_F(RigidbodyArrayOperationsTest, ImpulseIsTheSameForEveryBodyWhateverItsMass) {
    auto& root = BuildHierarchy(4);
    auto& operations = AddOperations(root);
    root.SetActive(true);
    operations.RefreshComponents();
    world.Step(1, 0.02f);
    operations.AddForce({0, 1, 0}, 10, engine::ForceMode::Impulse);
    for (Rigidbody* body : bodies) {
        // An impulse of 10 changes velocity by 10 / mass, so the body of mass 4 gains 2.5 and the
        // product is 10 again. Gravity is off, so the step before adds no speed of its own.
        EXPECT_NEAR(body->velocity().y * body->mass, 10.0f, 1e-3f);
    }
}

TEST_F(RigidbodyArrayOperationsTest, InactiveDescendantsAreNotCollected) {
    auto& root = BuildHierarchy(4);
    auto& operations = AddOperations(root);
    root.SetActive(true);
    // Part1 has no children, so switching it off drops exactly one of the four bodies. Part0 would
    // have taken Part1 with it.
    bodies[1]->sceneObject().SetActive(false);
    operations.RefreshComponents();
    EXPECT_EQ(operations.Rigidbodies().size(), 3u);
    for (const auto& body : operations.Rigidbodies()) {
        EXPECT_NE(body.get(), bodies[1]);
    }
}

TEST_F(RigidbodyArrayOperationsTest, ADestroyedBodyFailsTheOperationThereKeepingEarlierChanges) {
    auto& root = BuildHierarchy(3);
    auto& operations = AddOperations(root);
    root.SetActive(true);
    operations.RefreshComponents();
    // The collected list still holds an entry for the destroyed body. The operation walks the list
    // in order, so it changes Part0, throws at Part1 and never reaches Part2. Only bodies 0 and 2
    // may be read afterwards, as the pointer to body 1 dangles.
    world.scene().DestroyImmediate(*bodies[1]);
    EXPECT_THROW(operations.EnableKinematic(), std::logic_error);
    EXPECT_TRUE(bodies[0]->isKinematic);
    EXPECT_FALSE(bodies[2]->isKinematic);
}

// Derived operations run after the base ones.
class CountingOperations : public RigidbodyArrayOperations {
    ENGINE_COMPONENT(CountingOperations, RigidbodyArrayOperations)
public:
    int refreshed = 0;
    int applied = 0;
    bool kinematicWhenApplied = false;

protected:
    void OnRefresh() override { ++refreshed; }
    void OnApply() override {
        ++applied;
        // Read inside the hook, so it is true only if the base class has already written the
        // bodies. The list must not be empty here, because front() needs an element.
        kinematicWhenApplied = Rigidbodies().front()->isKinematic;
    }
};

const engine::TypeInfo& CountingOperations::StaticType() {
    // A function-local static, so the type is defined once, on the first call.
    static const engine::TypeInfo& type =
        engine::DefineComponent<CountingOperations, RigidbodyArrayOperations>("CountingOperations");
    return type;
}

TEST_F(RigidbodyArrayOperationsTest, DerivedHooksRunAfterRefreshAndApply) {
    auto& root = BuildHierarchy(2);
    auto& operations = root.AddComponent<CountingOperations>();
    operations.kinematic = true;
    root.SetActive(true);
    operations.RefreshComponents();
    operations.ApplyAll();
    // Exactly one each: activation with the default flags runs neither hook, so the counts come
    // from the two explicit calls.
    EXPECT_EQ(operations.refreshed, 1);
    EXPECT_EQ(operations.applied, 1);
    EXPECT_TRUE(operations.kinematicWhenApplied);
}

} // namespace
} // namespace sandbox
