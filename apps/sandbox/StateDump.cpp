#include "apps/sandbox/StateDump.h"

#include "engine/core/Log.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/runtime/World.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TypeRagdoll.h"

namespace sandbox::app {

namespace {
nlohmann::json Vector(const engine::Vector3& v) {
    return nlohmann::json::array(
        {engine::WriteFloat(v.x), engine::WriteFloat(v.y), engine::WriteFloat(v.z)});
}

nlohmann::json DumpRegistry(engine::World& world) {
    nlohmann::json registry = nlohmann::json::array();
    auto* scene = world.scene().FindComponent<SceneObjects>();
    if (!scene) {
        return registry;
    }
    for (const auto& entry : scene->sceneObjects) {
        ObjectDestroyer* destroyer = entry.get();
        if (!destroyer) {
            continue;
        }
        const engine::SceneObject& object = destroyer->sceneObject();
        registry.push_back({{"id", destroyer->GetID()},
                            {"name", object.name()},
                            {"kind", "prop"},
                            {"template", object.templatePath()},
                            {"position", Vector(object.transform().position())},
                            {"rotation", Vector(object.transform().eulerAngles())}});
    }
    return registry;
}

nlohmann::json DumpLimits() {
    nlohmann::json limits = nlohmann::json::object();
    const ObjectsLimeter* limiter = ObjectsLimeter::Instance();
    if (!limiter) {
        return limits;
    }
    for (std::size_t kind = 0; kind < limiter->_configValues.size(); ++kind) {
        const int current =
            kind < limiter->_currentValues.size() ? limiter->_currentValues[kind] : 0;
        limits[std::string(TypeRagdollName(static_cast<TypeRagdoll>(kind)))] = {
            {"current", current}, {"config", limiter->_configValues[kind]}};
    }
    return limits;
}
} // namespace

nlohmann::json DumpState(engine::World& world) {
    return {{"frame", world.time().frameCount},
            {"time", engine::WriteFloat(world.time().time)},
            {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
            {"registry", DumpRegistry(world)},
            {"limits", DumpLimits()},
            {"log", engine::Log::Lines(200)}};
}

} // namespace sandbox::app
