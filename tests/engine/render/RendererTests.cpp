/*
 * Checks when a renderer or mesh filter makes its own copy of a shared asset and when it goes on
 * using the shared one. The fixture puts two cubes into one world, both drawing with the same
 * green material, so a change made through the first renderer can be compared with what the second
 * one sees. Asking for material() or mesh() creates the copy on first use, while MaterialFor()
 * looks up what a slot draws with.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        shared->color = Color::green();
        for (int i = 0; i < 2; ++i) {
            auto& object = world.scene().CreateObject("Box");
            object.AddComponent<MeshFilter>().sharedMesh = Mesh::CreateBuiltin("cube");
            renderers[i] = &object.AddComponent<MeshRenderer>();
            renderers[i]->SetSharedMaterial(shared);
        }
    }

    World world;
    Ref<Material> shared = Material::Create();
    MeshRenderer* renderers[2] = {};
};

TEST_F(RendererTest, MaterialMakesAnOwnCopyThatDiesWithTheRenderer) {
    Material& own = renderers[0]->material();
    own.color = Color::red();
    EXPECT_EQ(&renderers[0]->material(), &own); // made once
    EXPECT_EQ(shared->color, Color::green());
    EXPECT_EQ(renderers[1]->MaterialFor(0).color, Color::green());
    // A Ref does not keep its object alive: it turns false once the object is gone, which is how
    // the copy's end is observed.
    Ref<Material> handle(own);
    Destroy(renderers[0]->sceneObject());
    world.Frame(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(shared);
}

TEST_F(RendererTest, EachSlotGetsItsOwnCopyOnlyInsideTheMaterials) {
    Ref<Material> second = Material::Create();
    second->color = Color::blue();
    renderers[0]->materials.push_back(second);
    Material& own = renderers[0]->material(1);
    own.color = Color::red();
    EXPECT_EQ(&renderers[0]->material(1), &own); // made once
    EXPECT_EQ(&renderers[0]->MaterialFor(1), &own);
    EXPECT_EQ(second->color, Color::blue());
    EXPECT_EQ(&renderers[0]->MaterialFor(0), shared.get()) << "slot 0 stays shared";
    // With two entries the valid slots are 0 and 1, so both neighbours of that range throw.
    EXPECT_THROW(renderers[0]->material(2), std::out_of_range);
    EXPECT_THROW(renderers[0]->material(-1), std::out_of_range);
    renderers[1]->materials.clear();
    EXPECT_NO_THROW(renderers[1]->material(0)) << "slot 0 exists without materials";
}

TEST_F(RendererTest, MaterialsRepeatTheLastForExtraSubMeshes) {
    Ref<Material> second = Material::Create();
    renderers[0]->materials.push_back(second);
    EXPECT_EQ(&renderers[0]->MaterialFor(0), shared.get());
    // Index 5 lies past the two entries and falls back to the last one.
    EXPECT_EQ(&renderers[0]->MaterialFor(5), second.get());
    renderers[1]->materials.clear();
    EXPECT_EQ(&renderers[1]->MaterialFor(0), &Material::Default());
}

TEST_F(RendererTest, FilterMeshCopiesOnceAndLeavesTheSharedMeshAlone) {
    MeshFilter& filter = *renderers[0]->filter();
    Mesh* own = filter.mesh();
    EXPECT_NE(own, Mesh::CreateBuiltin("cube").get());
    EXPECT_EQ(filter.mesh(), own);
    // If copy and original shared their vertices, the cube fetched again below would be empty too.
    own->SetVertices({});
    EXPECT_GT(Mesh::CreateBuiltin("cube")->vertexCount(), 0);
}

} // namespace
} // namespace engine
