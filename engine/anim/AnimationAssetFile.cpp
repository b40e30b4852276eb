/*
 * Checks the member names of JSON objects and walks their member arrays for the animation asset
 * readers. Problems go to the ReadContext, with a scope per key or index to locate them, and
 * nothing is thrown here, so one pass can gather several.
 */
#include "engine/anim/AnimationAssetFile.h"

#include <algorithm>

namespace engine::detail {

bool ExpectMembers(const nlohmann::json& json, std::initializer_list<std::string_view> known,
                   const char* what, ReadContext& context) {
    if (!json.is_object()) {
        context.Error(std::string("expected ") + what + " (an object)");
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            ReadContext::Scope scope(context, key);
            context.Error("unknown member \"" + key + "\" of " + what);
        }
    }
    // Unknown members still give true, so the caller goes on to read the known ones and report
    // their problems too.
    return true;
}

void ForEachElement(const nlohmann::json& json, const char* member, ReadContext& context,
                    const std::function<void(const nlohmann::json&)>& each) {
    if (!json.contains(member)) {
        return;
    }
    ReadContext::Scope scope(context, member);
    const nlohmann::json& array = json[member];
    if (!array.is_array()) {
        context.Error("expected an array");
        return;
    }
    for (std::size_t i = 0; i < array.size(); ++i) {
        ReadContext::Scope element(context, i);
        each(array[i]);
    }
}

} // namespace engine::detail
