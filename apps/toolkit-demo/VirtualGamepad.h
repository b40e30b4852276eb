#pragma once
// Script actions that drive SDL's virtual joystick, so that a windowed run feeds the gamepad
// through the real device path (SDL controller events read by the window backend):
//   virtualGamepad        true attaches the virtual pad, false detaches it
//   virtualGamepadAxis    {"axis": "leftx", "value": 0.8}, sticks y up positive as elsewhere
//   virtualGamepadButton  {"button": "a", "down": true}
// Headless runs read no device events, so there the actions change nothing.

#include "apps/runner/Script.h"

namespace toolkit_demo {

void AddVirtualGamepadActions(runner::ScriptExtensions& extensions);

} // namespace toolkit_demo
