/*
 * Converts camera configurations to and from JSON through one shared member table, then checks the
 * enumerations after a read. The table's strings are the saved keys, so a new member needs a line
 * there to be stored at all.
 */
#include "toolkit/character/CameraConfiguration.h"

#include "toolkit/character/RecordCodec.h"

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

constexpr auto kMembers = [](auto& config, auto visit) {
    ForEachMember(config, visit);
};

} // namespace

void JsonCodec<toolkit::CameraConfigurationPtr>::Read(const nlohmann::json& json,
                                                      toolkit::CameraConfigurationPtr& value,
                                                      ReadContext& context) {
    toolkit::ReadRecord(json, value, context, "a camera configuration object", kMembers);
    // Reading can leave the pointer null, which stands for no configuration, and then there is
    // nothing to check.
    if (value) {
        // The number is the highest enumerator value, not the count: OriginUp is 4 among five
        // members, ZeroRotation is 2 among three. Raise it when an enumerator is appended.
        toolkit::CheckEnum(value->OriginUpSource, 4, "OriginUpSource", context);
        toolkit::CheckEnum(value->OriginForwardSource, 4, "OriginForwardSource", context);
        toolkit::CheckEnum(value->Autofollow, 2, "Autofollow", context);
    }
}

nlohmann::json
JsonCodec<toolkit::CameraConfigurationPtr>::Write(const toolkit::CameraConfigurationPtr& value,
                                                  WriteContext& context) {
    return toolkit::WriteRecord(value, context, kMembers);
}

} // namespace engine
