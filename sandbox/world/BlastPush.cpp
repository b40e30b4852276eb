/*
 * Divides the current fixed step by the time scale to undo slow motion.
 */
#include "sandbox/world/BlastPush.h"

#include "engine/runtime/Time.h"

namespace sandbox {

float BlastPushSeconds() {
    const float scale = engine::Time::timeScale();
    const float step = engine::Time::fixedDeltaTime();
    // A step of 0.005 s at scale 0.25 gives 0.02 s; a scale of 0 must not reach the division.
    return scale > 0.0f ? step / scale : step;
}

} // namespace sandbox
