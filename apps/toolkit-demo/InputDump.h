#pragma once
// The device keys of the toolkit-demo dump: `layouts` (per LayoutSwitchUI: path, the `active`
// layout "Touchscreen", "KeyboardMouse" or "Gamepad", the `prompts` text shown below it or null,
// and its `touchControls`: path, type, whether `shown` on screen, whether `active` (deflected or
// pressed), the `value` it writes (pressed, axis or [x, y]) and, for the joystick and the steering
// strip, `startPosition`) and `hostCalls` (every call the recording or desktop host saw: kind,
// class, method, args, time).

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace toolkit_demo {

nlohmann::json DumpLayouts(const engine::Scene& scene);
nlohmann::json DumpHostCalls();

} // namespace toolkit_demo
