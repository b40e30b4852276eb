/*
 * Exercises the MeshExtensions helpers that take meshes apart and copy skinned renderers.
 * SimpleSplit is awaited inside a sequence on an owner object while its work runs on the worker
 * pool, so those tests start it, pump frames until outcome.done, and then inspect the result.
 * SeparateVerts and Copy are called directly and checked at once. RowMesh and SkinnedSix supply
 * meshes whose x coordinate equals the vertex index, which lets a moved vertex be recognized.
 */
#include "toolkit/object/MeshExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "engine/render/MeshFilter.h"
#include "engine/runtime/WorkerPool.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/HookProbe.h"

namespace toolkit {
namespace {

using engine::Mesh;
using Indices = std::vector<std::uint32_t>;
using testing::ElementsAreArray;

// A row of `count` vertices (x = index) with the given sub-mesh triangles.
std::unique_ptr<Mesh> RowMesh(int count, const std::vector<Indices>& subMeshes) {
    // y alternates between 0 and 1 so that three neighbouring vertices never lie on one line.
    auto mesh = std::make_unique<Mesh>();
    std::vector<engine::Vector3> vertices;
    for (int i = 0; i < count; ++i) {
        vertices.emplace_back(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
    }
    mesh->SetVertices(std::move(vertices));
    for (std::size_t i = 0; i < subMeshes.size(); ++i) {
        mesh->SetTriangles(subMeshes[i], static_cast<int>(i));
    }
    return mesh;
}

// Runs splits inside a sequence of an owner object, as a component would.
class MeshSplitTest : public ::testing::Test {
protected:
    // Written by the sequence and read by the test. Assign a fresh Outcome before each further
    // split, or RunUntilDone returns at once on the old done flag.
    struct Outcome {
        bool done = false;
        std::unique_ptr<Mesh> separated;
        std::string error;
    };

    // mesh and mask are taken by value so that they live in the coroutine across the await; into
    // is a reference and must outlive the sequence. An exception becomes text in error, so done is
    // set on failure too.
    engine::Sequence Split(engine::Ref<Mesh> mesh, std::vector<bool> mask, Outcome& into) {
        try {
            into.separated = co_await MeshExtensions::SimpleSplit(mesh, std::move(mask));
        } catch (const std::exception& failure) {
            into.error = failure.what();
        }
        into.done = true;
    }
    void Start(engine::Ref<Mesh> mesh, std::vector<bool> mask) {
        owner.StartSequence(Split(std::move(mesh), std::move(mask), outcome));
    }
    // Each frame gives the sequence a chance to resume, and the short sleep gives the workers
    // time. The cap of 2000 rounds turns a split that never finishes into a failed assertion
    // instead of a hang.
    void RunUntilDone() {
        for (int i = 0; i < 2000 && !outcome.done; ++i) {
            world.Frame(0.01f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(outcome.done);
    }

    engine::World world;
    engine::testing::HookProbe& owner =
        world.scene().CreateObject("Splitter").AddComponent<engine::testing::HookProbe>();
    Outcome outcome;
};

TEST_F(MeshSplitTest, MovesExactlyTheTrianglesWhoseVerticesAreAllMasked) {
    // Sub-mesh 0: (0 1 2) all masked, (2 3 4) two of three, (1 2 0) all masked; sub-mesh 1: (3 4
    // 5).
    struct Case {
        const char* name;
        std::vector<bool> mask;
        std::vector<Indices> remaining;
        std::vector<Indices> separated;
    };
    // In the third case vertices 0 to 3 are masked: (0 1 2) and (1 2 0) move, while (2 3 4) and (3
    // 4 5) stay because of vertex 4. In the last case the seventh entry matches no vertex and is
    // tolerated.
    const std::vector<Case> cases{
        {"none masked",
         std::vector<bool>(6, false),
         {{0, 1, 2, 2, 3, 4, 1, 2, 0}, {3, 4, 5}},
         {{}, {}}},
        {"all masked",
         std::vector<bool>(6, true),
         {{}, {}},
         {{0, 1, 2, 2, 3, 4, 1, 2, 0}, {3, 4, 5}}},
        {"first three",
         {true, true, true, true, false, false},
         {{2, 3, 4}, {3, 4, 5}},
         {{0, 1, 2, 1, 2, 0}, {}}},
        {"longer mask",
         {false, false, false, true, true, true, true},
         {{0, 1, 2, 2, 3, 4, 1, 2, 0}, {}},
         {{}, {3, 4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcome = Outcome{};
        owner.sceneObject().AddComponent<engine::MeshFilter>();
        auto& filter = *owner.sceneObject().GetComponent<engine::MeshFilter>();
        filter.AdoptMesh(RowMesh(6, {{0, 1, 2, 2, 3, 4, 1, 2, 0}, {3, 4, 5}}));
        Start(filter.sharedMesh, c.mask);
        RunUntilDone();
        ASSERT_EQ(outcome.error, "");
        const Mesh& kept = *filter.sharedMesh;
        const Mesh& apart = *outcome.separated;
        // Only triangles are divided: both meshes keep all six vertices, so the indices need no
        // renumbering.
        EXPECT_EQ(kept.vertexCount(), 6);
        EXPECT_EQ(apart.vertexCount(), 6);
        for (int sub = 0; sub < 2; ++sub) {
            const auto index = static_cast<std::size_t>(sub);
            EXPECT_THAT(kept.GetTriangles(sub), ElementsAreArray(c.remaining[index]));
            EXPECT_THAT(apart.GetTriangles(sub), ElementsAreArray(c.separated[index]));
        }
        // Removed at once so that GetComponent finds the new filter in the next round, not this
        // one.
        engine::DestroyImmediate(filter);
    }
}

TEST_F(MeshSplitTest, KeepsIndicesPastSixteenBitsAndWidensASixteenBitMesh) {
    // 70,000 vertices; sub-mesh 1 sits at base vertex 66,000.
    constexpr int kCount = 70000;
    auto mesh = RowMesh(kCount, {{0, 1, 2, 69997, 69998, 69999}});
    // The stored indices 0 to 5 stand for vertices 66,000 to 66,005, and the mask has to be
    // applied to those, not to the stored numbers.
    mesh->SetTriangles({0, 1, 2, 3, 4, 5}, 1, 66000);
    std::vector<bool> mask(kCount, false);
    for (int i = 66000; i < kCount; ++i) {
        mask[static_cast<std::size_t>(i)] = true;
    }
    auto& filter = owner.sceneObject().AddComponent<engine::MeshFilter>();
    filter.AdoptMesh(std::move(mesh));
    Start(filter.sharedMesh, mask);
    RunUntilDone();
    ASSERT_EQ(outcome.error, "");
    EXPECT_THAT(filter.sharedMesh->GetTriangles(0), ElementsAreArray(Indices{0, 1, 2}));
    EXPECT_THAT(filter.sharedMesh->GetTriangles(1), ElementsAreArray(Indices{}));
    // Vertices 69,997 to 69,999 lie in the masked range, so this triangle leaves sub-mesh 0 while
    // (0 1 2) stays.
    EXPECT_THAT(outcome.separated->GetTriangles(0), ElementsAreArray(Indices{69997, 69998, 69999}));
    EXPECT_THAT(outcome.separated->GetTriangles(1),
                ElementsAreArray(Indices{66000, 66001, 66002, 66003, 66004, 66005}));
    // The base vertex is already added into the separated indices; keeping 66,000 here as well
    // would count it twice.
    EXPECT_EQ(outcome.separated->GetSubMesh(1).baseVertex, 0);

    // A mesh flagged 16-bit that has grown past 65,535 vertices comes back 32-bit.
    auto narrow = RowMesh(3, {{0, 1, 2}});
    // Sixteen bits end at 65,535, so an index such as 69,999 would be cut to 4,463 if the format
    // were kept.
    narrow->SetIndexFormat(engine::IndexFormat::UInt16);
    auto wide = RowMesh(kCount, {});
    narrow->SetVertices(wide->vertices());
    narrow->SetTriangles({0, 1, 2, 69997, 69998, 69999}, 0);
    filter.AdoptMesh(std::move(narrow));
    outcome = Outcome{};
    Start(filter.sharedMesh, std::vector<bool>(kCount, false));
    RunUntilDone();
    ASSERT_EQ(outcome.error, "");
    EXPECT_EQ(filter.sharedMesh->indexFormat(), engine::IndexFormat::UInt32);
    EXPECT_EQ(outcome.separated->indexFormat(), engine::IndexFormat::UInt32);
    EXPECT_THAT(filter.sharedMesh->GetTriangles(0),
                ElementsAreArray(Indices{0, 1, 2, 69997, 69998, 69999}));
}

TEST_F(MeshSplitTest, AFailingSplitLeavesTheMeshUntouched) {
    auto& filter = owner.sceneObject().AddComponent<engine::MeshFilter>();
    filter.AdoptMesh(RowMesh(6, {{0, 1, 2}, {3, 4, 5}}));
    // Compared after the failure to show that the split wrote nothing to the mesh.
    const std::uint64_t version = filter.sharedMesh->version();
    // One entry short: a mask must cover every vertex, although a longer one is accepted.
    Start(filter.sharedMesh, std::vector<bool>(5, true));
    RunUntilDone();
    EXPECT_THAT(outcome.error, testing::HasSubstr("mask: 5 entries for a mesh of 6 vertices"));
    EXPECT_EQ(filter.sharedMesh->version(), version);
    EXPECT_EQ(outcome.separated, nullptr);

    outcome = Outcome{};
    // An empty Ref has to surface as an exception at the await, which Split turns into text, and
    // not as a crash.
    Start(engine::Ref<Mesh>(), {});
    RunUntilDone();
    EXPECT_THAT(outcome.error, testing::HasSubstr("mesh: none to split"));
}

TEST_F(MeshSplitTest, AMeshDestroyedDuringTheSplitIsNotWritten) {
    engine::SceneObject& body = world.scene().CreateObject("Body");
    auto& filter = body.AddComponent<engine::MeshFilter>();
    filter.AdoptMesh(RowMesh(6, {{0, 1, 2}, {3, 4, 5}}));
    // Both of the pool's workers wait until the mesh is gone: a worker that
    // filtered first would let the split finish before the destruction.
    std::promise<void> release;
    // Shared, so that both blocking jobs can wait on the same release, each through its own copy.
    const std::shared_future<void> released = release.get_future().share();
    for (int worker = 0; worker < 2; ++worker) {
        engine::WorkerPool::Instance().Post([released] { released.wait(); });
    }
    Start(filter.sharedMesh, std::vector<bool>(6, true));
    engine::DestroyImmediate(body); // frees the mesh while the split waits for its worker
    // Has to follow the destruction, and has to happen before RunUntilDone, since the split cannot
    // get a worker until the blockers return.
    release.set_value();
    RunUntilDone();
    EXPECT_THAT(outcome.error, testing::HasSubstr("mesh: destroyed before its split was done"));
}

TEST_F(MeshSplitTest, DestroyingTheOwnerMidSplitEndsItCleanly) {
    // A large mesh so that the worker is still busy when its owner goes.
    auto& filter = owner.sceneObject().AddComponent<engine::MeshFilter>();
    std::vector<std::uint32_t> triangles;
    // Overlapping triangles, one for each i from 0 to 299,997, give 299,998 of them for the worker
    // to filter.
    for (std::uint32_t i = 0; i + 2 < 300000; ++i) {
        triangles.insert(triangles.end(), {i, i + 1, i + 2});
    }
    filter.AdoptMesh(RowMesh(300000, {triangles}));
    Start(filter.sharedMesh, std::vector<bool>(300000, true));
    // Takes effect in the frames below, so the sequence is dropped while it is suspended at its
    // await.
    engine::Destroy(owner.sceneObject());
    for (int i = 0; i < 5; ++i) {
        world.Frame(0.01f);
    }
    // Neither the normal path nor the catch block may run on after the owner is gone, so the line
    // that sets done is never reached.
    EXPECT_FALSE(outcome.done);
    // The abandoned wait must also leave the scheduler, or it would linger there without an owner.
    EXPECT_EQ(world.scheduler().waitingCount(), 0u);
}

// Six vertices with every attribute; sub-mesh 0: (0 1 2) (3 4 5) (2 3 4); sub-mesh 1: (1 2 3) (4 5
// 3).
std::unique_ptr<Mesh> SkinnedSix() {
    auto mesh = RowMesh(6, {{0, 1, 2, 3, 4, 5, 2, 3, 4}, {1, 2, 3, 4, 5, 3}});
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector3> normals;
    std::vector<engine::BoneWeight> weights;
    for (int i = 0; i < 6; ++i) {
        uv.emplace_back(static_cast<float>(i) / 10.0f, 0.5f);
        normals.emplace_back(0.0f, 0.0f, -1.0f);
        engine::BoneWeight weight;
        // Alternating bone indices let a test tell from a weight which vertex it came from.
        weight.boneIndex = {i % 2, 0, 0, 0};
        weights.push_back(weight);
    }
    mesh->SetUV(uv);
    mesh->SetNormals(normals);
    mesh->SetBoneWeights(weights);
    mesh->SetBindposes({engine::Matrix4x4(), engine::Matrix4x4::Translate({0, -1, 0})});
    return mesh;
}

TEST(MeshExtensionsTest, SeparateVertsSplitsVerticesAndDropsStraddlingTriangles) {
    auto mesh = SkinnedSix();
    // Vertices 3, 4, 5 become 0, 1, 2 in the new mesh. In sub-mesh 0, (2 3 4) uses vertices from
    // both sides and is lost; in sub-mesh 1, (1 2 3) is lost and (4 5 3) turns into (1 2 0).
    const auto separated = MeshExtensions::SeparateVerts(*mesh, {3, 4, 5});
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(separated->vertexCount(), 3);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(separated->subMeshCount(), 2);
    EXPECT_THAT(mesh->GetTriangles(0), ElementsAreArray(Indices{0, 1, 2}));
    EXPECT_THAT(mesh->GetTriangles(1), ElementsAreArray(Indices{}));
    EXPECT_THAT(separated->GetTriangles(0), ElementsAreArray(Indices{0, 1, 2}));
    EXPECT_THAT(separated->GetTriangles(1), ElementsAreArray(Indices{1, 2, 0}));
    EXPECT_FLOAT_EQ(separated->vertices()[0].x, 3.0f);
    // New vertex 2 was vertex 5, hence 5 / 10 = 0.5; new vertex 0 was vertex 3, hence bone 3 % 2 =
    // 1.
    EXPECT_FLOAT_EQ(separated->uv()[2].x, 0.5f);
    EXPECT_EQ(separated->boneWeights()[0].boneIndex[0], 1);
    // Bind poses belong to bones, not vertices, so both halves keep the full set and the bone
    // indices stay valid.
    EXPECT_EQ(separated->bindposes().size(), 2u);
    EXPECT_EQ(mesh->bindposes().size(), 2u);
    // SkinnedSix sets no tangents, yet the separated mesh must carry one per vertex.
    EXPECT_EQ(separated->tangents().size(), 3u);
}

TEST(MeshExtensionsTest, SeparateVertsWithoutIndicesKeepsTheMeshAsItWas) {
    auto mesh = SkinnedSix();
    // SeparateVerts edits its argument in place, so the comparison needs a copy taken beforehand.
    const auto before = mesh->Copy();
    const auto separated = MeshExtensions::SeparateVerts(*mesh, {});
    EXPECT_EQ(separated->vertexCount(), 0);
    EXPECT_EQ(separated->GetTriangles(0).size() + separated->GetTriangles(1).size(), 0u);
    EXPECT_EQ(mesh->vertexCount(), 6);
    for (int sub = 0; sub < 2; ++sub) {
        EXPECT_EQ(mesh->GetTriangles(sub), before->GetTriangles(sub));
    }
    EXPECT_EQ(mesh->uv().size(), 6u);
}

TEST(MeshExtensionsTest, SeparateVertsRejectsBadIndicesAndToleratesMissingAttributes) {
    auto mesh = SkinnedSix();
    const std::uint64_t version = mesh->version();
    // One past the last vertex and one below the first. The valid 0 in front of each must not be
    // acted on before the bad index is found, which the unchanged version confirms.
    for (const int bad : {6, -1}) {
        try {
            MeshExtensions::SeparateVerts(*mesh, {0, bad});
            FAIL() << "index " << bad << " must be refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), testing::StartsWith("indices:"));
        }
    }
    EXPECT_EQ(mesh->version(), version);

    auto bare = RowMesh(4, {{0, 1, 2, 1, 2, 3}});
    // Only vertex 0 remains in bare. (0 1 2) straddles the cut and is dropped, and (1 2 3) becomes
    // (0 1 2).
    const auto separated = MeshExtensions::SeparateVerts(*bare, {1, 2, 3});
    EXPECT_THAT(separated->GetTriangles(0), ElementsAreArray(Indices{0, 1, 2}));
    EXPECT_TRUE(separated->uv().empty());
    EXPECT_TRUE(separated->normals().empty());
    EXPECT_TRUE(separated->boneWeights().empty());
    EXPECT_EQ(bare->vertexCount(), 1);
}

TEST(MeshExtensionsTest, CopyOfASkinnedRendererSharesItsMeshUnderTheDestination) {
    engine::World world;
    engine::SceneObject& body = world.scene().CreateObject("Body");
    body.transform().SetPosition({1, 2, 3});
    engine::Transform& destination = world.scene().CreateObject("Cuts").transform();
    // Source and destination both sit away from the origin, so the copy's zero world position
    // below can have come from neither.
    destination.SetPosition({5, 0, 0});
    engine::Transform& bone = world.scene().CreateObject("Bone", &body.transform()).transform();
    auto& source = body.AddComponent<engine::SkinnedMeshRenderer>();
    source.AdoptMesh(SkinnedSix());
    source.bones = {engine::Ref<engine::Transform>(bone)};
    source.rootBone = engine::Ref<engine::Transform>(bone);
    source.materials = {engine::Material::Create(), engine::Material::Create()};

    engine::SkinnedMeshRenderer& copy = MeshExtensions::Copy(source, destination);
    EXPECT_EQ(copy.name(), "Body");
    EXPECT_EQ(copy.transform().parent(), &destination);
    EXPECT_EQ(copy.transform().position(), engine::Vector3::zero());
    EXPECT_EQ(copy.sharedMesh, source.sharedMesh);
    EXPECT_EQ(copy.materials, source.materials);
    // The copy follows the source's own bones, which still hang under Body; no second skeleton is
    // made.
    EXPECT_EQ(copy.bones, source.bones);
    EXPECT_EQ(copy.rootBone, source.rootBone);
}

} // namespace
} // namespace toolkit
