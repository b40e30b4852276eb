/*
 * Reads and writes a muscle as a JSON object with one key per stored field. Reading is tolerant of
 * absent keys, while writing puts out the full set. The run-time fields are left out: Puppet::Bind
 * computes bodyToBone anew from the bind pose.
 */
#include "engine/puppet/Muscle.h"

namespace engine {
namespace {

template <typename T>
void ReadMember(const nlohmann::json& json, const char* key, T& value, ReadContext& context) {
    // An absent key leaves the value as it was, which for a fresh Muscle is the default from its
    // declaration.
    if (const auto it = json.find(key); it != json.end()) {
        // Lives just as long as the nested read, so the key is in the context only for this
        // member.
        ReadContext::Scope scope(context, key);
        JsonCodec<T>::Read(*it, value, context);
    }
}

} // namespace

void JsonCodec<Muscle>::Read(const nlohmann::json& json, Muscle& value, ReadContext& context) {
    if (!json.is_object()) {
        // Reported through the context, with the muscle left untouched.
        context.Error("expected a muscle object");
        return;
    }
    ReadMember(json, "name", value.name, context);
    ReadMember(json, "rigidbody", value.rigidbody, context);
    ReadMember(json, "joint", value.joint, context);
    ReadMember(json, "target", value.target, context);
    ReadMember(json, "parentIndex", value.parentIndex, context);
    ReadMember(json, "weight", value.weight, context);
    ReadMember(json, "strength", value.strength, context);
    ReadMember(json, "pinWeight", value.pinWeight, context);
}

nlohmann::json JsonCodec<Muscle>::Write(const Muscle& value, WriteContext& context) {
    return {{"name", value.name},
            {"rigidbody", JsonCodec<Ref<Rigidbody>>::Write(value.rigidbody, context)},
            {"joint", JsonCodec<Ref<ConfigurableJoint>>::Write(value.joint, context)},
            {"target", JsonCodec<Ref<Transform>>::Write(value.target, context)},
            {"parentIndex", value.parentIndex},
            {"weight", WriteFloat(value.weight)},
            {"strength", WriteFloat(value.strength)},
            {"pinWeight", WriteFloat(value.pinWeight)}};
}

} // namespace engine
