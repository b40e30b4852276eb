/*
 * Loads scenes from JSON text and checks that components and the assets they name arrive, that
 * writing such a scene and loading it again gives equal assets, and that a bad asset rejects the
 * file. Types have to be registered before Build, which looks components up by the type string in
 * the document. Nothing is drawn, so the checks read component fields and asset descriptions.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Render components named in a scene file load with their assets, and the
// file written back describes the same assets.
TEST(RegisterRenderTypesTest, SceneFilesNameRenderComponentsAndAssets) {
    // Both tests register, so in a shared process a repeated call has to be accepted.
    RegisterRenderTypes();
    const nlohmann::json document = nlohmann::json::parse(R"({"objects": [
      {"id": "1", "name": "Camera", "tag": "MainCamera",
       "components": [{"type": "Camera", "fieldOfView": 40,
                       "targetTexture": {"renderTexture": "mirror", "width": 64, "height": 32}}]},
      {"id": "2", "name": "Body",
       "components": [{"type": "MeshFilter", "mesh": {"mesh": "capsule", "radius": 0.25, "height": 1.5}},
                      {"type": "MeshRenderer",
                       "materials": [{"material": {"color": [1, 0, 0, 1], "lit": true}}]}]},
      {"id": "3", "name": "Skin", "parent": "2",
       "components": [{"type": "SkinnedMeshRenderer", "mesh": {"mesh": "quad"},
                       "bones": [{"ref": "2"}], "rootBone": {"ref": "2"}}]}
    ]})");
    World world;
    SceneFile::Build(world.scene(), document, "render.json");
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 40);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->height(), 32);
    SceneObject& body = *world.scene().Find("Body");
    // Asking again for the same shape and sizes has to give the mesh that the file loaded.
    EXPECT_EQ(body.GetComponent<MeshFilter>()->sharedMesh,
              Mesh::CreateBuiltin("capsule", {{"radius", 0.25}, {"height", 1.5}}));
    EXPECT_EQ(body.GetComponent<MeshRenderer>()->MaterialFor(0).color, Color::red());
    const auto* skin = world.scene().Find("Skin")->GetComponent<SkinnedMeshRenderer>();
    // Stops here on a wrong size, because the next line indexes the list.
    ASSERT_EQ(skin->bones.size(), 1u);
    // The file refers to an object by id, and the bone list holds that object's transform.
    EXPECT_EQ(skin->bones[0].get(), &body.transform());

    const nlohmann::json written = SceneFile::Write(world.scene());
    World again;
    SceneFile::Build(again.scene(), written, "written.json");
    // The other world's copies name the same assets, and are its own.
    SceneObject& copy = *again.scene().Find("Body");
    const Mesh* mesh = copy.GetComponent<MeshFilter>()->sharedMesh.get();
    const Mesh* bodyMesh = body.GetComponent<MeshFilter>()->sharedMesh.get();
    EXPECT_EQ(mesh->description(), bodyMesh->description());
    EXPECT_NE(mesh, bodyMesh);
    const Material* material = copy.GetComponent<MeshRenderer>()->sharedMaterial();
    const Material* bodyMaterial = body.GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(material->Describe(), bodyMaterial->Describe());
    EXPECT_NE(material, bodyMaterial);
}

TEST(RegisterRenderTypesTest, BadAssetsFailTheFileNamingThePlace) {
    RegisterRenderTypes();
    const nlohmann::json document = nlohmann::json::parse(R"({"objects": [
      {"id": "1", "name": "Body",
       "components": [{"type": "MeshFilter", "mesh": {"mesh": "torus"}}]}]})");
    World world;
    try {
        SceneFile::Build(world.scene(), document, "bad.json");
        // FAIL records the failure and returns by default, so the catch block handles just what
        // Build throws.
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        // The JSON pointer counts from zero: first object, first component, its mesh property.
        EXPECT_NE(message.find("/objects/0/components/0/mesh"), std::string::npos) << message;
        EXPECT_NE(message.find("unknown built-in mesh 'torus'"), std::string::npos) << message;
    }
    // The object itself is valid and only its mesh is not, yet none of the file may stay in the
    // scene.
    EXPECT_EQ(world.scene().objectCount(), 0u);
}

} // namespace
} // namespace engine
