#pragma once
// Base of components that hold several named configurations (modes) of
// another component and switch between them by name. The base keeps the
// property `activeMode` in a private string of its own, apart from the stored
// `ActiveMode`; derived configurations override both accessors to work on
// `ActiveMode` and apply the chosen mode. Nothing here raises
// OnActiveModeSwitched: the configuration or another component does.

#include <string>

#include "engine/runtime/Behaviour.h"
#include "toolkit/object/BaseEvent.h"

namespace toolkit {

class ComponentBaseConfiguration : public engine::Behaviour {
    ENGINE_COMPONENT(ComponentBaseConfiguration, engine::Behaviour)
public:
    // One named configuration: the mode name and its value.
    template <typename T> struct ConfigurationBase {
        std::string key;
        T value{};
    };
    // Raised with the name of the mode switched to.
    class ModeSwitchedEvent : public engine::SceneEvent<std::string> {};

    ModeSwitchedEvent OnActiveModeSwitched;

    virtual std::string activeMode() const;
    virtual void SetactiveMode(std::string mode);

protected:
    std::string ActiveMode; // stored with the scene, read-only in the inspector

private:
    std::string mode_; // the base's own value of activeMode
};

} // namespace toolkit

namespace engine {
// File form of a named configuration: {"key": name, "value": ...}.
template <typename T> struct JsonCodec<toolkit::ComponentBaseConfiguration::ConfigurationBase<T>> {
    using Entry = toolkit::ComponentBaseConfiguration::ConfigurationBase<T>;
    static void Read(const nlohmann::json& json, Entry& entry, ReadContext& context) {
        if (!json.is_object()) {
            context.Error("expected {\"key\": name, \"value\": ...}");
            return;
        }
        if (json.contains("key")) {
            ReadContext::Scope scope(context, "key");
            JsonCodec<std::string>::Read(json["key"], entry.key, context);
        }
        if (json.contains("value")) {
            ReadContext::Scope scope(context, "value");
            JsonCodec<T>::Read(json["value"], entry.value, context);
        }
    }
    static nlohmann::json Write(const Entry& entry, WriteContext& context) {
        return {{"key", entry.key}, {"value", JsonCodec<T>::Write(entry.value, context)}};
    }
};
} // namespace engine
