#pragma once
// What the tap instantiaters and the creators share: the ray under the primary
// pointer and the point under it in the play plane z = 0.

#include <cstdint>

#include "engine/core/math/Vector3.h"

namespace engine {
class Camera;
}

namespace sandbox {

// Cast from `camera` through the primary pointer up to 1,000,000 units on
// `layers`; true when the first collider hit is tagged "Background".
bool TapHitsBackground(const engine::Camera& camera, std::uint32_t layers);
// The point under the primary pointer at a view depth equal to the camera's
// distance from the plane z = 0 (the camera sits on the negative z side).
engine::Vector3 PointUnderPointer(const engine::Camera& camera);

} // namespace sandbox
