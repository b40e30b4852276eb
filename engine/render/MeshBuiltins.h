#pragma once
// Procedural primitives behind Mesh::CreateBuiltin (see Mesh.h for the names
// and parameters).

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Mesh;

// Throws std::invalid_argument for an unknown name or a bad parameter.
std::unique_ptr<Mesh> BuildBuiltinMesh(std::string_view name, const nlohmann::json& params);

} // namespace engine
