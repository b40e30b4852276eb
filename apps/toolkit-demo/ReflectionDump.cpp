/*
 * Turns scene objects and their components into JSON by way of the reflected type information.
 * DumpObjects starts at the scene's roots, and a recursive helper visits each object, asks the
 * caller's filter about each component's type and passes the accepted ones to DumpComponent. All
 * levels append to one flat array, a parent ahead of its children.
 */
#include "apps/toolkit-demo/ReflectionDump.h"

#include "apps/runner/DumpValues.h"
#include "engine/reflect/SerializeContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace toolkit_demo {

namespace {
// Stored fields go through their file codec (lists, maps and records too),
// with references written as the target's path.
class PathWriteContext : public engine::WriteContext {
public:
    // Called by the field codecs for each reference they meet, so references nested in lists or
    // records become paths too.
    nlohmann::json WriteReference(const engine::Object* target) override {
        return runner::WriteReference(target);
    }
};

void DumpObject(const engine::SceneObject& object,
                const std::function<bool(const engine::TypeInfo&)>& wanted,
                nlohmann::json& objects) {
    nlohmann::json components = nlohmann::json::object();
    for (const auto& component : object.components()) {
        const engine::TypeInfo& type = component->GetType();
        if (!wanted(type)) {
            continue;
        }
        std::string key = type.name();
        // Keeps components of one type apart, as an equal key would overwrite the earlier entry:
        // three Text components become "Text", "Text (2)" and "Text (3)".
        for (int copy = 2; components.contains(key); ++copy) {
            key = type.name() + " (" + std::to_string(copy) + ")";
        }
        components[key] = DumpComponent(*component);
    }
    if (!components.empty()) {
        const engine::Transform& transform = object.transform();
        objects.push_back({{"path", runner::PathOf(object)},
                           {"active", object.activeInHierarchy()},
                           {"position", runner::WriteVector(transform.position())},
                           {"rotation", runner::WriteVector(transform.eulerAngles())},
                           {"components", std::move(components)}});
    }
    // Outside the condition above, so an object with nothing to report still has its children
    // searched.
    for (const engine::Transform* child : object.transform().children()) {
        DumpObject(child->sceneObject(), wanted, objects);
    }
}
} // namespace

nlohmann::json DumpComponent(const engine::Component& component) {
    nlohmann::json members = nlohmann::json::object();
    PathWriteContext context;
    for (const engine::FieldInfo* field : component.GetType().Fields()) {
        // A stored field with a codec goes through it even if it has a getter as well. The getter
        // serves the rest, and a member with neither is left out.
        if (field->stored && field->write) {
            members[field->name] = field->write(component, context);
        } else if (field->get) {
            members[field->name] = runner::WriteValue(field->get(component));
        }
    }
    return members;
}

nlohmann::json DumpObjects(const engine::Scene& scene,
                           const std::function<bool(const engine::TypeInfo&)>& wanted) {
    nlohmann::json objects = nlohmann::json::array();
    for (const engine::Transform* root : scene.roots()) {
        DumpObject(root->sceneObject(), wanted, objects);
    }
    return objects;
}

} // namespace toolkit_demo
