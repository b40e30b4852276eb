#pragma once
// Raises a scene event per mode name when the watched configuration announces
// a mode switch. It listens from its creation until it is destroyed (the
// listener is owned by this component, so it never runs on a dead one).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "toolkit/object/ComponentBaseConfiguration.h"

namespace toolkit {

class ConfigurationEventController : public engine::Behaviour {
    ENGINE_COMPONENT(ConfigurationEventController, engine::Behaviour)
public:
    // The event of one mode name.
    struct ConfigurationEvent {
        std::string name;
        engine::SceneEvent<> Event;
    };

    engine::Ref<ComponentBaseConfiguration> Configuration; // whose mode switches are watched
    std::vector<ConfigurationEvent> ModeEvents;            // first match by name wins

    // Logs "Active mode = <mode>" and invokes the first entry named `mode`.
    void OnModeSwitched(const std::string& mode);

    void Awake() override;
};

} // namespace toolkit

namespace engine {
template <> struct JsonCodec<toolkit::ConfigurationEventController::ConfigurationEvent> {
    using Entry = toolkit::ConfigurationEventController::ConfigurationEvent;
    static void Read(const nlohmann::json& json, Entry& entry, ReadContext& context);
    static nlohmann::json Write(const Entry& entry, WriteContext& context);
};
} // namespace engine
