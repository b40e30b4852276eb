/*
 * Stores a muscle reference as a JSON object with the keys "puppet" and "muscleIndex", and reads
 * it back. Write emits both keys, while Read accepts an object that lacks either.
 */
#include "sandbox/world/MuscleReference.h"

namespace engine {

void JsonCodec<sandbox::MuscleReference>::Read(const nlohmann::json& json,
                                               sandbox::MuscleReference& value,
                                               ReadContext& context) {
    // Anything but an object is reported to the context and leaves the value untouched.
    if (!json.is_object()) {
        context.Error("expected a muscle reference object");
        return;
    }
    // A missing key keeps what the field already holds, such as index 0 in a fresh reference.
    if (const auto it = json.find("puppet"); it != json.end()) {
        ReadContext::Scope scope(context, "puppet");
        JsonCodec<Ref<Puppet>>::Read(*it, value.puppet, context);
    }
    if (const auto it = json.find("muscleIndex"); it != json.end()) {
        ReadContext::Scope scope(context, "muscleIndex");
        JsonCodec<int>::Read(*it, value.muscleIndex, context);
    }
}

nlohmann::json JsonCodec<sandbox::MuscleReference>::Write(const sandbox::MuscleReference& value,
                                                          WriteContext& context) {
    return {{"puppet", JsonCodec<Ref<Puppet>>::Write(value.puppet, context)},
            {"muscleIndex", value.muscleIndex}};
}

} // namespace engine
