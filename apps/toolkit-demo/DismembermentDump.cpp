/*
 * Reports body cuts by joining two sources: the visuals found in the scene, and the event log's
 * history of completion events. WatchDismemberment must run before the cuts of interest, since the
 * log keeps a full history only for names registered through KeepAll; without it the cut lists
 * come out empty while the visuals are still listed.
 */
#include "apps/toolkit-demo/DismembermentDump.h"

#include "apps/runner/DumpValues.h"
#include "apps/toolkit-demo/EventLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/RagdollDismembermentVisual.h"

namespace toolkit_demo {

namespace {
// Must equal the event field's registered name, because the log files each invocation under that
// name.
constexpr const char* kCompleted = "OnDismemberCompleted";

nlohmann::json DumpFragment(const toolkit::BodyFragment& fragment) {
    nlohmann::json meshes = nlohmann::json::array();
    for (const auto& renderer : fragment.SkinnedMeshes) {
        // Null renderers are written as null, not skipped, so indices match SkinnedMeshes.
        meshes.push_back(renderer ? nlohmann::json(runner::PathOf(renderer->sceneObject()))
                                  : nlohmann::json());
    }
    return {{"name", fragment.Name},
            {"bone", fragment.bone ? nlohmann::json(runner::PathOf(fragment.bone->sceneObject()))
                                   : nlohmann::json()},
            {"meshes", std::move(meshes)}};
}

nlohmann::json Names(const std::vector<toolkit::BodyFragmentPtr>& fragments) {
    nlohmann::json names = nlohmann::json::array();
    for (const toolkit::BodyFragmentPtr& fragment : fragments) {
        names.push_back(fragment ? nlohmann::json(fragment->Name) : nlohmann::json());
    }
    return names;
}
} // namespace

void WatchDismemberment() {
    EventLog::KeepAll(kCompleted);
}

nlohmann::json DumpDismemberment(const engine::Scene& scene) {
    const nlohmann::json history = EventLog::History(kCompleted);
    nlohmann::json cuts = nlohmann::json::array();
    for (const nlohmann::json& entry : history) {
        // The event's first argument is taken as the fragment; at() throws if an entry has no
        // arguments.
        cuts.push_back({{"frame", entry.at("frame")},
                        {"visual", entry.at("object")},
                        {"fragment", entry.at("args").at(0)}});
    }
    nlohmann::json visuals = nlohmann::json::array();
    for (const toolkit::RagdollDismembermentVisual* visual :
         scene.FindComponents<toolkit::RagdollDismembermentVisual>(true)) {
        const std::string path = runner::PathOf(visual->sceneObject());
        nlohmann::json fragments = nlohmann::json::array();
        for (const toolkit::BodyFragmentPtr& fragment : visual->Fragments) {
            fragments.push_back(fragment ? DumpFragment(*fragment) : nlohmann::json());
        }
        nlohmann::json completed = nlohmann::json::array();
        for (const nlohmann::json& cut : cuts) {
            // Entries carry the owner's path as written when the event fired, so that string is
            // the join key.
            if (cut.at("visual") == path) {
                completed.push_back(cut.at("fragment"));
            }
        }
        visuals.push_back({{"path", path},
                           {"isInitialized", visual->isInitialized},
                           {"queueLength", visual->operations.size()},
                           {"queue", Names(visual->operations)},
                           {"fragments", std::move(fragments)},
                           {"completed", std::move(completed)}});
    }
    // cuts can be moved only here, after the loop above has read it for each visual.
    return {{"visuals", std::move(visuals)}, {"cuts", std::move(cuts)}};
}

} // namespace toolkit_demo
