#pragma once

namespace engine {

// Locked: the cursor stays put and mouse motion comes from raw relative motion.
// Confined: the cursor cannot leave the window.
enum class CursorLockMode { None, Locked, Confined };

} // namespace engine
