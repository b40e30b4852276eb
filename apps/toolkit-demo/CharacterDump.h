#pragma once
// The character keys of the toolkit-demo dump: `avatars` (per AvatarOverallInput: path,
// HasPlayer, and each input by name with its type and value) and `ragdolls` (per
// CharacterRagdollPhysics: path, enabled, and each linked ragdoll bone's path, world position
// and kinematic flag).

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace toolkit_demo {

nlohmann::json DumpAvatars(const engine::Scene& scene);
nlohmann::json DumpRagdolls(const engine::Scene& scene);

} // namespace toolkit_demo
