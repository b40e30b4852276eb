/*
 * Connects a configuration's mode switches to events bound per mode name. Awake subscribes to
 * OnActiveModeSwitched, after which a raise runs OnModeSwitched, which fires the first entry in
 * ModeEvents with that name. The codec below loads and saves such an entry as a name and an event.
 */
#include "toolkit/object/ConfigurationEventController.h"

#include "engine/core/Log.h"

namespace toolkit {

const engine::TypeInfo& ConfigurationEventController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ConfigurationEventController, Behaviour>(
            "ConfigurationEventController",
            [](engine::TypeBuilder<ConfigurationEventController>& t) {
                t.Field("Configuration", &ConfigurationEventController::Configuration)
                    .Field("ModeEvents", &ConfigurationEventController::ModeEvents);
            });
    return type;
}

void ConfigurationEventController::OnModeSwitched(const std::string& mode) {
    engine::Log::Info("Active mode = " + mode);
    // The list is searched on each switch, so edits to ModeEvents count from the next one. A later
    // entry with a repeated name is not reached, and an unlisted mode is only logged.
    for (ConfigurationEvent& entry : ModeEvents) {
        if (entry.name == mode) {
            entry.Event.Invoke();
            return;
        }
    }
}

void ConfigurationEventController::Awake() {
    ComponentBaseConfiguration* configuration = Configuration.get();
    if (!configuration) {
        engine::Log::Error("ConfigurationEventController on \"" + name() +
                           "\": no Configuration to watch");
        return;
    }
    // Configuration is resolved once, here, so pointing the field at another object later does not
    // move the subscription.
    configuration->OnActiveModeSwitched.AddListener(
        *this, [this](const std::string& mode) { OnModeSwitched(mode); });
}

} // namespace toolkit

namespace engine {

void JsonCodec<toolkit::ConfigurationEventController::ConfigurationEvent>::Read(
    const nlohmann::json& json, Entry& entry, ReadContext& context) {
    if (!json.is_object()) {
        context.Error("expected {\"name\": mode name, \"Event\": {\"listeners\": [...]}}");
        return;
    }
    // Both members are optional: one that is absent leaves the entry's current value as it was.
    if (json.contains("name")) {
        ReadContext::Scope scope(context, "name");
        JsonCodec<std::string>::Read(json["name"], entry.name, context);
    }
    if (json.contains("Event")) {
        ReadContext::Scope scope(context, "Event");
        JsonCodec<SceneEvent<>>::Read(json["Event"], entry.Event, context);
    }
}

nlohmann::json
JsonCodec<toolkit::ConfigurationEventController::ConfigurationEvent>::Write(const Entry& entry,
                                                                            WriteContext& context) {
    return {{"name", entry.name}, {"Event", JsonCodec<SceneEvent<>>::Write(entry.Event, context)}};
}

} // namespace engine
