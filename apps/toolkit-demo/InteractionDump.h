#pragma once
// The interaction key of the toolkit-demo dump:
//   "rigs": per PlayerCameraController: path, "holder" (the avatar it controls), "layout";
//   "senders": per InteractionSenderController: path, "receiver" (the focused one or null);
//   "receivers": per InteractionReceiverController: path, "focusCount", "focusedBy";
//   "seats": per AvatarSeatController: path, "occupied", "occupant" (or null);
//   "pickups": per ObjectPickupController: path, "carrier" (or null).
// Objects are named by their hierarchy paths.

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace toolkit_demo {

nlohmann::json DumpInteraction(const engine::Scene& scene);

} // namespace toolkit_demo
