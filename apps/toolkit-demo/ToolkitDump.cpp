/*
 * Gathers a snapshot of the running world into one JSON object. DumpState reads the clock and
 * screen from the world and passes its scene to the helpers here and to the other dump modules,
 * each filling one key. The camera, the events and the log come from static calls instead, not
 * from the world passed in. The type filter defined here decides which components the reflection
 * part describes.
 */
#include "apps/toolkit-demo/ToolkitDump.h"

#include "apps/runner/DumpValues.h"
#include "apps/toolkit-demo/CharacterDump.h"
#include "apps/toolkit-demo/DismembermentDump.h"
#include "apps/toolkit-demo/EventLog.h"
#include "apps/toolkit-demo/HoverCartDriver.h"
#include "apps/toolkit-demo/InteractionDump.h"
#include "apps/toolkit-demo/MeshSplitter.h"
#include "apps/toolkit-demo/ReflectionDump.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit_demo {

namespace {
nlohmann::json DumpCamera() {
    // Without a main camera the key "camera" stays in the dump, with null as its value.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return nullptr;
    }
    return {{"position", runner::WriteVector(camera->transform().position())},
            {"rotation", runner::WriteVector(camera->transform().eulerAngles())},
            {"fov", engine::WriteFloat(camera->fieldOfView)}};
}

// The toolkit's components, the demo's own, and text labels (readouts, prompts).
bool IsDumpedType(const engine::TypeInfo& type) {
    // Types are compared by address, which works because StaticType returns a reference to one
    // static TypeInfo. The match is exact: a type derived from Text has a TypeInfo of its own and
    // would not pass by this comparison.
    return toolkit::IsToolkitType(type) || &type == &MeshSplitter::StaticType() ||
           &type == &HoverCartDriver::StaticType() || &type == &engine::Text::StaticType();
}

// Every mesh filter's object with the triangles it draws.
void DumpMeshes(const engine::Transform& transform, nlohmann::json& meshes) {
    // An object without a filter or mesh adds no entry, but the walk still goes on to its
    // children.
    const engine::SceneObject& object = transform.sceneObject();
    if (const auto* filter = object.GetComponent<engine::MeshFilter>();
        filter && filter->sharedMesh) {
        // Three indices make a triangle, so a cube with 36 indices counts 12.
        meshes.push_back({{"path", runner::PathOf(object)},
                          {"position", runner::WriteVector(transform.position())},
                          {"triangles", filter->sharedMesh->indices().size() / 3}});
    }
    for (const engine::Transform* child : transform.children()) {
        DumpMeshes(*child, meshes);
    }
}

nlohmann::json DumpMeshes(const engine::Scene& scene) {
    // An array from the start, so a scene without meshes gives [] and not null.
    nlohmann::json meshes = nlohmann::json::array();
    for (const engine::Transform* root : scene.roots()) {
        DumpMeshes(*root, meshes);
    }
    return meshes;
}
} // namespace

nlohmann::json DumpState(engine::World& world) {
    const engine::TimeState& time = world.time();
    // The entries are evaluated from top to bottom, but nlohmann::json sorts object keys by name,
    // so their order here does not show in the output.
    return {{"frame", time.frameCount},
            {"time", engine::WriteFloat(time.time)},
            {"timeScale", engine::WriteFloat(time.timeScale)},
            {"fixedDeltaTime", engine::WriteFloat(time.fixedDeltaTime)},
            {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
            {"camera", DumpCamera()},
            {"objects", DumpObjects(world.scene(), IsDumpedType)},
            {"meshes", DumpMeshes(world.scene())},
            {"avatars", DumpAvatars(world.scene())},
            {"ragdolls", DumpRagdolls(world.scene())},
            {"dismemberment", DumpDismemberment(world.scene())},
            {"interaction", DumpInteraction(world.scene())},
            {"events", EventLog::Dump()},
            {"log", engine::Log::Lines(200)}};
}

} // namespace toolkit_demo
