#pragma once
// The generic part of the toolkit demo's dump: a component as reflection sees
// it ({member: value} with every stored field and readable property;
// references as paths) and the objects that carry components of interest.

#include <functional>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
class Scene;
class TypeInfo;
} // namespace engine

namespace toolkit_demo {

nlohmann::json DumpComponent(const engine::Component& component);
// Every object, active or inactive, depth first, with at least one component
// whose type `wanted` accepts: path, active, world position and rotation
// (Euler), and {TypeName: members} of those components.
nlohmann::json DumpObjects(const engine::Scene& scene,
                           const std::function<bool(const engine::TypeInfo&)>& wanted);

} // namespace toolkit_demo
