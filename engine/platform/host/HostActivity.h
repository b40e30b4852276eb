#pragma once
// How the game reaches the host activity and its system services: the host's
// player class holds the running activity in a static field, and the activity
// hands out services by name (as "vibrator"). The recording and desktop hosts
// play both parts; without a host every answer is empty.

#include <string_view>

namespace engine::host_activity {

inline constexpr std::string_view kPlayerClass = "engine.host.GamePlayer";
inline constexpr std::string_view kCurrentActivity = "currentActivity";
inline constexpr std::string_view kActivityClass = "android.app.Activity";
inline constexpr std::string_view kGetSystemService = "getSystemService";

} // namespace engine::host_activity
