#include "toolkit/character/CameraConfiguration.h"

namespace engine {
namespace {

using toolkit::CameraConfiguration;

// Visits every member with its file name, for reading and writing alike.
template <typename Config, typename F> void ForEachMember(Config& c, F&& visit) {
    visit("IsInSelectionCycle", c.IsInSelectionCycle);
    visit("Origin", c.Origin);
    visit("OriginUpSource", c.OriginUpSource);
    visit("OriginForwardSource", c.OriginForwardSource);
    visit("OriginSlerp", c.OriginSlerp);
    visit("Distance", c.Distance);
    visit("FocusDistance", c.FocusDistance);
    visit("DistanceLerp", c.DistanceLerp);
    visit("Autofollow", c.Autofollow);
    visit("AutofollowLerp", c.AutofollowLerp);
    visit("AutofollowTimeout", c.AutofollowTimeout);
    visit("XLimit", c.XLimit);
    visit("YLimit", c.YLimit);
    visit("FOV", c.FOV);
    visit("FOVLerp", c.FOVLerp);
}

template <typename E> bool InRange(E value, int last) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= last;
}

} // namespace

void JsonCodec<toolkit::CameraConfigurationPtr>::Read(const nlohmann::json& json,
                                                      toolkit::CameraConfigurationPtr& value,
                                                      ReadContext& context) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    if (!json.is_object()) {
        context.Error("expected a camera configuration object or null");
        return;
    }
    auto config = std::make_shared<CameraConfiguration>();
    ForEachMember(*config, [&](const char* name, auto& field) {
        if (const auto it = json.find(name); it != json.end()) {
            ReadContext::Scope scope(context, name);
            JsonCodec<std::decay_t<decltype(field)>>::Read(*it, field, context);
        }
    });
    const auto check = [&](const char* name, bool ok, const char* expected) {
        if (!ok) {
            ReadContext::Scope scope(context, name);
            context.Error(expected);
        }
    };
    check("OriginUpSource", InRange(config->OriginUpSource, 4), "expected 0 to 4");
    check("OriginForwardSource", InRange(config->OriginForwardSource, 4), "expected 0 to 4");
    check("Autofollow", InRange(config->Autofollow, 2), "expected 0 to 2");
    value = std::move(config);
}

nlohmann::json
JsonCodec<toolkit::CameraConfigurationPtr>::Write(const toolkit::CameraConfigurationPtr& value,
                                                  WriteContext& context) {
    if (!value) {
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::object();
    ForEachMember(*value, [&](const char* name, const auto& field) {
        json[name] = JsonCodec<std::decay_t<decltype(field)>>::Write(field, context);
    });
    return json;
}

} // namespace engine
