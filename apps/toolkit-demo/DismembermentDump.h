#pragma once
// The dump's `dismemberment` key: per RagdollDismembermentVisual its path, whether it is
// initialised, the queue (its length and the fragment names in order), each fragment with its
// bone and the skinned meshes it owns, and the cuts it completed, in order; and `cuts`, every
// completed cut of the run in order (frame, visual, fragment).

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace toolkit_demo {

// Starts keeping every completed-cut announcement (call once the event log watches).
void WatchDismemberment();
nlohmann::json DumpDismemberment(const engine::Scene& scene);

} // namespace toolkit_demo
