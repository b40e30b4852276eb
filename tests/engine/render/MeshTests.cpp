/*
 * Tests meshes of two kinds: built-in shapes made from a name and parameters, and meshes edited by
 * hand. A table of shapes is checked for size, winding and normals, and further tests cover
 * sharing and refused parameters. The EditableMesh fixture gives each test five vertices without
 * triangles, on which sub-meshes are set, replaced, copied and refused. Vertices are set first,
 * because indices are checked against their number.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct BuiltinCase {
    const char* name;
    nlohmann::json params;
    Vector3 size; // of the bounds
};

// Empty parameters give the default shape. The capsule's height includes its caps: its bounds are
// 3 tall, not 3 plus twice the radius.
const BuiltinCase kBuiltins[] = {
    {"cube", {}, {1, 1, 1}},
    {"cube", {{"size", {2, 1, 0.5}}}, {2, 1, 0.5f}},
    {"sphere", {{"radius", 2}}, {4, 4, 4}},
    {"capsule", {{"radius", 0.5}, {"height", 3}}, {1, 3, 1}},
    {"cylinder", {{"radius", 1}, {"height", 2}, {"segments", 8}}, {2, 2, 2}},
    {"plane", {{"width", 4}, {"length", 6}, {"segments", 3}}, {4, 0, 6}},
    {"quad", {{"width", 2}, {"height", 3}}, {2, 3, 0}},
};

// Every front face must wind clockwise seen from outside: its face normal
// (Cross(b - a, c - a)) agrees with the normals at its corners.
TEST(MeshTest, BuiltinsHaveOutwardFacesNormalsAndBounds) {
    for (const BuiltinCase& c : kBuiltins) {
        SCOPED_TRACE(std::string(c.name) + " " + c.params.dump());
        Ref<Mesh> mesh = Mesh::CreateBuiltin(c.name, c.params);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(Approximately(mesh->bounds().size(), c.size, 1e-4f));
        EXPECT_TRUE(Approximately(mesh->bounds().center, Vector3::zero(), 1e-4f));
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        const auto triangles = mesh->GetTriangles(0);
        ASSERT_FALSE(triangles.empty());
        int checked = 0;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            const Vector3& a = mesh->vertices()[triangles[t]];
            const Vector3 face = Vector3::Cross(mesh->vertices()[triangles[t + 1]] - a,
                                                mesh->vertices()[triangles[t + 2]] - a);
            // Such a triangle has a cross product near zero and so no usable direction, and the
            // check of the normals below could not hold.
            if (face.magnitude() < 1e-6f) {
                continue; // degenerate at a pole
            }
            for (std::size_t k = 0; k < 3; ++k) {
                // On round shapes the corner normals differ from the face normal, so they need
                // only point to the same side.
                ASSERT_GT(Vector3::Dot(face, mesh->normals()[triangles[t + k]]), 0.0f)
                    << "triangle " << t / 3;
            }
            ++checked;
        }
        // Without this a shape whose triangles were all skipped would pass.
        EXPECT_GT(checked, 0);
    }
}

TEST(MeshTest, BuiltinsAreSharedPerDescriptionAndRemembered) {
    Ref<Mesh> a = Mesh::CreateBuiltin("capsule", {{"radius", 0.3}, {"height", 1.8}});
    // The same parameters in another order must find the same mesh. nlohmann::json sorts the keys
    // of an object, so the order of writing does not matter.
    Ref<Mesh> b = Mesh::CreateBuiltin("capsule", {{"height", 1.8}, {"radius", 0.3}});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Mesh::CreateBuiltin("capsule"));
    EXPECT_EQ(a->description(),
              (nlohmann::json{{"mesh", "capsule"}, {"radius", 0.3}, {"height", 1.8}}));
    EXPECT_EQ(a->indexFormat(), IndexFormat::UInt16);
}

TEST(MeshTest, BuiltinErrorsNameTheProblem) {
    // Each case breaks a different rule: an unknown shape, a negative radius, too few segments,
    // text in place of a size, and an unknown parameter.
    const std::pair<const char*, nlohmann::json> cases[] = {
        {"torus", {}},
        {"sphere", {{"radius", -1}}},
        {"sphere", {{"segments", 2}}},
        {"cube", {{"size", "big"}}},
        {"cube", {{"colour", 1}}},
    };
    for (const auto& [name, params] : cases) {
        EXPECT_THROW(Mesh::CreateBuiltin(name, params), std::invalid_argument) << params.dump();
    }
    try {
        Mesh::CreateBuiltin("sphere", {{"radius", 0}});
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "radius must be a finite number > 0");
    }
}

class EditableMesh : public ::testing::Test {
protected:
    // The first four vertices form a unit square at z = 0. The fifth lies away from it, so tests
    // can tell what an unused vertex does.
    EditableMesh() { mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}}); }
    Mesh mesh;
};

TEST_F(EditableMesh, SubMeshesKeepTheirRangesWhenOneIsReplaced) {
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({0, 1, 2}, 1, 1); // base vertex 1: vertices 1, 2, 3
    // Sub-mesh 0 grows from 3 to 6 indices, so sub-mesh 1 has to move back and now starts at 6,
    // with its own triangles unchanged.
    mesh.SetTriangles({0, 2, 3, 0, 1, 2}, 0);
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t>{0, 2, 3, 0, 1, 2}));
    // The base vertex is added on reading: 0, 1, 2 come back as 1, 2, 3.
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 6);
    // Dropping a sub-mesh also removes its indices, so 9 become 6.
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.indices().size(), 6u);
}

TEST_F(EditableMesh, RejectsBadGeometry) {
    EXPECT_THROW(mesh.SetTriangles({0, 1}, 0), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 5}, 0), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}, 0, 2),
                 std::invalid_argument); // 3 + 2 is past the end
    EXPECT_THROW(mesh.SetNormals({{0, 0, 1}}), std::invalid_argument);
    // The refused calls above left no sub-mesh behind, so even index 0 is out of range.
    EXPECT_THROW(mesh.GetSubMesh(0), std::out_of_range);
    Mesh big;
    // A 16-bit index can tell apart 65536 vertices at most, fewer than these 70000.
    big.SetVertices(std::vector<Vector3>(70000));
    EXPECT_THROW(big.SetIndexFormat(IndexFormat::UInt16), std::invalid_argument);
}

TEST_F(EditableMesh, RecalculatesNormalsTangentsAndBounds) {
    mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    mesh.RecalculateBounds();
    EXPECT_TRUE(Approximately(mesh.normals()[0], Vector3::back())); // clockwise seen from -z
    EXPECT_EQ(mesh.normals()[4], Vector3::zero());                  // on no triangle
    // The u coordinate grows along x over the square, so the tangent points to +x.
    EXPECT_TRUE(
        Approximately(Vector3(mesh.tangents()[2].x, mesh.tangents()[2].y, mesh.tangents()[2].z),
                      Vector3::right()));
    // The bounds cover all vertices, including the fifth, which no triangle uses.
    EXPECT_EQ(mesh.bounds().max(), Vector3(5, 5, 5));
}

TEST_F(EditableMesh, CloneIsIndependent) {
    mesh.SetTriangles({0, 1, 2}, 0);
    Ref<Mesh> copy = mesh.Clone();
    // Three vertices still cover the indices 0 to 2, so the cloned triangles stay valid while the
    // source keeps its five vertices.
    copy->SetVertices({{9, 9, 9}, {1, 1, 1}, {2, 2, 2}});
    EXPECT_EQ(mesh.vertices().size(), 5u);
    EXPECT_EQ(copy->GetTriangles(0), mesh.GetTriangles(0));
    EXPECT_TRUE(copy->description().is_null());
}

TEST_F(EditableMesh, CopiesShareArraysUntilOneWritesAndSharedHandlesNeverChange) {
    mesh.SetTriangles({0, 1, 2}, 0);
    const std::unique_ptr<Mesh> copy = mesh.Copy();
    EXPECT_EQ(copy->ShareVertices().get(), mesh.ShareVertices().get()) << "no copy made";
    // Both handles are taken before the writes, so they must go on showing the five vertices and
    // the indices 0, 1, 2.
    const auto vertices = mesh.ShareVertices();
    const auto indices = mesh.ShareIndices();
    // The copy writes its indices and the source its vertices, so the separation is tested from
    // both sides.
    copy->SetTriangles({1, 2, 3}, 0);
    mesh.SetVertices({{7, 7, 7}, {8, 8, 8}, {9, 9, 9}});
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(copy->GetTriangles(0), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(copy->vertexCount(), 5);
    EXPECT_EQ(vertices->size(), 5u) << "a handle keeps the values it was taken with";
    EXPECT_EQ(*indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_F(EditableMesh, SetsEveryRangeAtOnceOrNothing) {
    mesh.SetTriangles({0, 1, 2}, 0);
    const std::uint64_t version = mesh.version();
    // A range is a start, a count and a base vertex. The second takes 0, 2, 3 from position 3 and
    // adds 1, which gives 1, 3, 4.
    mesh.SetSubMeshes({0, 1, 2, 0, 2, 3}, {{0, 3, 0}, {3, 3, 1}});
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<std::uint32_t>{1, 3, 4}));
    EXPECT_GT(mesh.version(), version);
    const std::vector<std::pair<std::vector<std::uint32_t>, std::vector<SubMeshDescriptor>>>
        broken = {{{0, 1, 2}, {{0, 6, 0}}},  // past the list
                  {{0, 1, 2}, {{0, 2, 0}}},  // not whole triangles
                  {{0, 1, 5}, {{0, 3, 0}}},  // past the vertices
                  {{0, 1, 4}, {{0, 3, 1}}}}; // past them with the base vertex
    for (const auto& [indices, ranges] : broken) {
        EXPECT_THROW(mesh.SetSubMeshes(indices, ranges), std::invalid_argument);
        // A refused call must leave the mesh alone, so the two ranges set above are still there
        // after each case.
        EXPECT_EQ(mesh.subMeshCount(), 2) << "unchanged";
    }
}

} // namespace
} // namespace engine
