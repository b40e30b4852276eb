#pragma once
// How dumps write engine values: floats in their shortest form, vectors and
// colours as arrays, scene objects by their hierarchy path.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/Value.h"

namespace engine {
class SceneObject;
}

namespace runner {

nlohmann::json WriteVector(const engine::Vector3& v);
nlohmann::json WriteColour(const engine::Color& c);
// A reflection value; a reference is its target's hierarchy path (or null).
nlohmann::json WriteValue(const engine::Value& value);
// Names from the root joined by "/": what Scene::FindByPath takes back.
std::string PathOf(const engine::SceneObject& object);
// The path of a scene object or of a component's object; an asset's own
// description; null for nothing.
nlohmann::json WriteReference(const engine::Object* target);

} // namespace runner
