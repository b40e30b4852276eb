/*
 * Converts engine values to JSON for dumps. WriteValue picks the form by the type the variant
 * holds and hands vectors, colours and references to the other functions here. Floats go through
 * engine::WriteFloat, and references are reduced to a path or an asset description, so a dump
 * never nests the object referred to.
 */
#include "apps/runner/DumpValues.h"

#include "engine/core/Asset.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace runner {

nlohmann::json WriteVector(const engine::Vector3& v) {
    return nlohmann::json::array(
        {engine::WriteFloat(v.x), engine::WriteFloat(v.y), engine::WriteFloat(v.z)});
}

nlohmann::json WriteColour(const engine::Color& c) {
    return nlohmann::json::array({engine::WriteFloat(c.r), engine::WriteFloat(c.g),
                                  engine::WriteFloat(c.b), engine::WriteFloat(c.a)});
}

// Recurses up to the root, which has no parent and gives its bare name, then appends names on the
// way back: "Root", "Root/Panel", "Root/Panel/Button". Siblings that share a name get the same
// path.
std::string PathOf(const engine::SceneObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? PathOf(parent->sceneObject()) + "/" + object.name() : object.name();
}

nlohmann::json WriteReference(const engine::Object* target) {
    if (!target) {
        return nullptr;
    }
    if (const auto* asset = dynamic_cast<const engine::Asset*>(target)) {
        return asset->Describe();
    }
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(target)) {
        return PathOf(*object);
    }
    if (const auto* component = dynamic_cast<const engine::Component*>(target)) {
        // A component is written as its object's path, so two components on one object can't be
        // told apart in the dump.
        return PathOf(component->sceneObject());
    }
    return nullptr;
}

nlohmann::json WriteValue(const engine::Value& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, double>) {
                // Narrowed to float first, so a double is written with float precision like the
                // vector components.
                return engine::WriteFloat(static_cast<float>(held));
            } else if constexpr (std::is_same_v<T, engine::Vector2>) {
                return {engine::WriteFloat(held.x), engine::WriteFloat(held.y)};
            } else if constexpr (std::is_same_v<T, engine::Vector3>) {
                return WriteVector(held);
            } else if constexpr (std::is_same_v<T, engine::Vector4> ||
                                 std::is_same_v<T, engine::Quaternion>) {
                return {engine::WriteFloat(held.x), engine::WriteFloat(held.y),
                        engine::WriteFloat(held.z), engine::WriteFloat(held.w)};
            } else if constexpr (std::is_same_v<T, engine::Color>) {
                return WriteColour(held);
            } else if constexpr (std::is_same_v<T, engine::Ref<engine::Object>>) {
                // An empty reference arrives as a null pointer, which WriteReference writes as
                // null.
                return WriteReference(held.get());
            } else {
                // Whatever alternatives remain are converted by the JSON library itself; a new
                // variant type lands here and needs such a conversion or a branch of its own.
                return held;
            }
        },
        value);
}

} // namespace runner
