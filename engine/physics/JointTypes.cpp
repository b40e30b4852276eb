/*
 * Converts JointDrive and SoftJointLimit to and from a reflection Value and JSON objects. The
 * Value form packs three floats into a Vector3, while the JSON form names them through tables
 * shared by Read and Write. In both forms the fields are matched by position, so their order must
 * agree throughout.
 */
#include "engine/physics/JointTypes.h"

namespace engine {
namespace {

// Reads {"a": x, "b": y, "c": z} members into three floats; absent members keep their value.
void ReadMembers(const nlohmann::json& json, const char* const (&names)[3], float* (&&out)[3],
                 ReadContext& context) {
    if (!json.is_object()) {
        // The target keeps its values when the JSON is not an object.
        context.Error("expected an object");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const auto member = json.find(names[i]);
        if (member == json.end()) {
            continue;
        }
        // Lives to the end of the iteration, so the context carries the member's name while its
        // value is read.
        ReadContext::Scope scope(context, std::string(names[i]));
        JsonCodec<float>::Read(*member, *out[i], context);
    }
}

// Entry i names the i-th pointer given to ReadMembers; reordering a table alone would swap fields
// without a compile error.
constexpr const char* kDriveNames[3] = {"positionSpring", "positionDamper", "maximumForce"};
constexpr const char* kLimitNames[3] = {"limit", "bounciness", "contactDistance"};

} // namespace

template <> Value MakeValue<JointDrive>(const JointDrive& value) {
    return Value(Vector3(value.positionSpring, value.positionDamper, value.maximumForce));
}
template <> JointDrive ValueAs<JointDrive>(const Value& value) {
    const auto v = ValueAs<Vector3>(value);
    // Aggregate initialization follows declaration order: (100, 5, 50) becomes spring 100, damper
    // 5, cap 50.
    return JointDrive{v.x, v.y, v.z};
}
template <> Value MakeValue<SoftJointLimit>(const SoftJointLimit& value) {
    return Value(Vector3(value.limit, value.bounciness, value.contactDistance));
}
template <> SoftJointLimit ValueAs<SoftJointLimit>(const Value& value) {
    const auto v = ValueAs<Vector3>(value);
    return SoftJointLimit{v.x, v.y, v.z};
}

void JsonCodec<JointDrive>::Read(const nlohmann::json& json, JointDrive& value,
                                 ReadContext& context) {
    ReadMembers(json, kDriveNames,
                {&value.positionSpring, &value.positionDamper, &value.maximumForce}, context);
}
nlohmann::json JsonCodec<JointDrive>::Write(const JointDrive& value, WriteContext&) {
    // Each inner pair starts with a string, so nlohmann::json builds an object, not an array.
    return {{kDriveNames[0], WriteFloat(value.positionSpring)},
            {kDriveNames[1], WriteFloat(value.positionDamper)},
            {kDriveNames[2], WriteFloat(value.maximumForce)}};
}
void JsonCodec<SoftJointLimit>::Read(const nlohmann::json& json, SoftJointLimit& value,
                                     ReadContext& context) {
    ReadMembers(json, kLimitNames, {&value.limit, &value.bounciness, &value.contactDistance},
                context);
}
nlohmann::json JsonCodec<SoftJointLimit>::Write(const SoftJointLimit& value, WriteContext&) {
    return {{kLimitNames[0], WriteFloat(value.limit)},
            {kLimitNames[1], WriteFloat(value.bounciness)},
            {kLimitNames[2], WriteFloat(value.contactDistance)}};
}

} // namespace engine
