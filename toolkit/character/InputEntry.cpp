/*
 * Read and Write convert one table row to and from JSON, leaving the virtual input to its own
 * codec. Only the key is required on reading.
 */
#include "toolkit/character/InputEntry.h"

namespace engine {

void JsonCodec<toolkit::InputEntry>::Read(const nlohmann::json& json, toolkit::InputEntry& value,
                                          ReadContext& context) {
    // Checked before anything is assigned, so a rejected row leaves the entry untouched.
    if (!json.is_object() || !json.contains("key")) {
        context.Error("expected {\"key\": name, \"value\": virtual input}");
        return;
    }
    {
        ReadContext::Scope scope(context, "key");
        JsonCodec<std::string>::Read(json["key"], value.key, context);
    }
    // Without this member the entry keeps the virtual input it already holds, which for a new
    // entry is a default one.
    if (json.contains("value")) {
        ReadContext::Scope scope(context, "value");
        JsonCodec<toolkit::VirtualInputPtr>::Read(json["value"], value.value, context);
    }
}

nlohmann::json JsonCodec<toolkit::InputEntry>::Write(const toolkit::InputEntry& value,
                                                     WriteContext& context) {
    // Both members are written each time, so the result passes the check in Read.
    return {{"key", value.key},
            {"value", JsonCodec<toolkit::VirtualInputPtr>::Write(value.value, context)}};
}

} // namespace engine
