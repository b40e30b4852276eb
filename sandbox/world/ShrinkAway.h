#pragma once
// Scales a transform to nothing with a slow start and a fast end. Kept apart
// from render headers: engine/anim/Tweens.h cannot be included next to them.

#include <functional>

#include "engine/scene/Transform.h"

namespace sandbox {

// `done` runs when the scale reaches zero (never if the target goes away first).
void ShrinkAway(engine::Transform& target, float seconds, std::function<void()> done);

} // namespace sandbox
