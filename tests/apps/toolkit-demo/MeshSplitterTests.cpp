/*
 * Checks that the triangles inside a selection box are cut out of an object's mesh into a separate
 * physics object. Split starts the work, which runs on a worker while the world keeps framing, so
 * a test calls Settle before it looks for the result with Parts. The remaining tests cover
 * requests that start no work and a scene file whose box size is rejected.
 */
#include "apps/toolkit-demo/MeshSplitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneFileError.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace toolkit_demo {
namespace {

// The index list holds three entries per triangle.
std::size_t Triangles(const engine::Mesh& mesh) {
    return mesh.indices().size() / 3;
}

// A unit cube split by a box around its top face: its two top triangles move.
class MeshSplitterTest : public ::testing::Test {
protected:
    MeshSplitterTest() {
        filter.sharedMesh = engine::Mesh::CreateBuiltin("cube");
        cube.AddComponent<engine::MeshRenderer>();
        // The box is in the object's own space: it spans y 0.45 to 0.55 and so holds the cube's
        // top corners at 0.5 but not the bottom ones at -0.5. Side triangles have corners in it
        // too, yet stay, because a triangle moves only with all three corners inside.
        splitter.SelectionCenter = engine::Vector3(0, 0.5f, 0);
        splitter.SelectionSize = engine::Vector3(2, 0.1f, 2);
        splitter.SplitOffVelocity = engine::Vector3(1, 0, 0);
        // Moved and turned away from the origin, so that mixing up local and world space would
        // show in the part's position and velocity.
        cube.transform().SetPosition(engine::Vector3(3, 2, 0));
        cube.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    }
    // Frames until the worker is done (it runs beside the main thread).
    void Settle() {
        // The loop is bounded so that a worker that never finishes fails the test instead of
        // hanging it.
        for (int i = 0; i < 2000 && splitter.splitting(); ++i) {
            world.Frame(0.01f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A fatal assertion in a helper leaves just the helper; the calling test goes on.
        ASSERT_FALSE(splitter.splitting());
        world.Frame(0.01f);
    }
    std::vector<engine::SceneObject*> Parts() {
        std::vector<engine::SceneObject*> parts;
        // Searches the scene's roots, so a part left as a child of the cube would not be found.
        for (engine::Transform* root : world.scene().roots()) {
            if (root->sceneObject().name() == "Cube (split off)") {
                parts.push_back(&root->sceneObject());
            }
        }
        return parts;
    }

    // Declaration order matters here: the cube needs the world, and the two components need the
    // cube.
    engine::World world;
    engine::SceneObject& cube = world.scene().CreateObject("Cube");
    engine::MeshFilter& filter = cube.AddComponent<engine::MeshFilter>();
    MeshSplitter& splitter = cube.AddComponent<MeshSplitter>();
};

TEST_F(MeshSplitterTest, TheSelectedTrianglesMoveIntoAFallingPartAndTheSharedMeshStaysWhole) {
    // Holds on to the original mesh, because the split gives the filter a different one with two
    // triangles fewer.
    const engine::Ref<engine::Mesh> shared = filter.sharedMesh;
    const std::size_t whole = Triangles(*shared);
    splitter.Split();
    splitter.Split(); // while one runs: ignored
    Settle();
    EXPECT_EQ(Triangles(*shared), whole) << "the built-in cube other objects draw";
    EXPECT_EQ(Triangles(*filter.sharedMesh), whole - 2);
    ASSERT_EQ(Parts().size(), 1u);
    engine::SceneObject* part = Parts().front();
    EXPECT_EQ(Triangles(*part->GetComponent<engine::MeshFilter>()->sharedMesh), 2u);
    EXPECT_EQ(part->GetComponent<engine::MeshRenderer>()->materials,
              cube.GetComponent<engine::MeshRenderer>()->materials);
    // Near rather than equal, since the part may already have been moving for a few frames.
    EXPECT_LT((part->transform().position() - cube.transform().position()).magnitude(), 0.1f);
    const auto* collider = part->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    // The moved corners span x from -0.5 to 0.5 and all lie at y 0.5, hence a width of 1 and a
    // center at 0.5.
    EXPECT_NEAR(collider->center.y, 0.5f, 1e-5f);
    EXPECT_NEAR(collider->size.x, 1.0f, 1e-5f);
    EXPECT_GT(collider->size.y, 0.0f) << "a face still has some thickness";
    const engine::Vector3 velocity = part->GetComponent<engine::Rigidbody>()->velocity();
    // A turn of 90 degrees about y takes the local push (1, 0, 0) to (0, 0, -1) in the world.
    EXPECT_NEAR(velocity.z, -1.0f, 0.05f) << "the local push, turned with the object";

    splitter.Split(); // the face is gone: nothing more to move
    Settle();
    EXPECT_EQ(Parts().size(), 1u);
}

TEST_F(MeshSplitterTest, NothingHappensWithoutASelectedVertexOrAMesh) {
    splitter.SelectionCenter = engine::Vector3(5, 5, 5);
    splitter.Split();
    // Checked right after the call, with no frame between: a request with nothing to do is turned
    // down before any work is under way.
    EXPECT_FALSE(splitter.splitting());
    filter.sharedMesh = nullptr;
    // The box is back on the top face, so the absent mesh is the one reason left for refusing.
    splitter.SelectionCenter = engine::Vector3(0, 0.5f, 0);
    splitter.Split();
    EXPECT_FALSE(splitter.splitting());
    world.Frame(0.01f);
    EXPECT_TRUE(Parts().empty());
}

TEST(MeshSplitterFileTest, ANegativeSelectionSizeFailsTheLoadNamingTheField) {
    // The type has to be known by name before a document that names it is built.
    MeshSplitter::StaticType();
    // Only y is negative, so one bad component is enough to reject the whole size.
    const nlohmann::json document = {
        {"objects",
         {{{"id", "1"},
           {"name", "Statue"},
           {"components", {{{"type", "MeshSplitter"}, {"SelectionSize", {1, -1, 1}}}}}}}}};
    engine::World world;
    try {
        engine::SceneFile::Build(world.scene(), document, "bad.json");
        ADD_FAILURE() << "loaded";
    } catch (const engine::SceneFileError& error) {
        EXPECT_THAT(error.what(),
                    ::testing::HasSubstr("bad.json: /objects/0/components/0/"
                                         "SelectionSize: SelectionSize must be >= 0"));
    }
}

} // namespace
} // namespace toolkit_demo
