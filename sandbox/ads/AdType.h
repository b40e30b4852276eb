#pragma once

#include <cstdint>
#include <string_view>

namespace sandbox {

enum class AdType : std::int32_t { Interstitial = 0, Rewarded = 1 };

constexpr std::string_view AdTypeName(AdType type) {
    return type == AdType::Interstitial ? "Interstitial" : "Rewarded";
}

} // namespace sandbox
