/*
 * Defines the two kinds of advertisement and gives their names as text and as a member list for
 * reflection.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumMembers.h"

namespace sandbox {

enum class AdType : std::int32_t { Interstitial = 0, Rewarded = 1 };

constexpr std::string_view AdTypeName(AdType type) {
    // Any value but Interstitial reads as "Rewarded", even one outside the enum.
    return type == AdType::Interstitial ? "Interstitial" : "Rewarded";
}

} // namespace sandbox

template <> struct engine::EnumMembers<sandbox::AdType> {
    static constexpr EnumMember<sandbox::AdType> list[] = {
        {"Interstitial", sandbox::AdType::Interstitial}, {"Rewarded", sandbox::AdType::Rewarded}};
};
