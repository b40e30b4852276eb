#include "apps/card-art/CardFraming.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace card_art {

namespace {

using engine::Vector3;

std::array<Vector3, 8> Corners(const engine::Bounds& box) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] = box.center + Vector3::Scale(box.extents, sign);
    }
    return corners;
}

// The camera's axes: right, up, forward.
struct Axes {
    Vector3 right, up, forward;
};

// Distance along `axes.forward` from the camera to `target` at which every
// corner lies within `halfTan` of the view axis, both ways.
float FitDistance(const std::array<Vector3, 8>& corners, const Vector3& target, const Axes& axes,
                  float halfTan) {
    float distance = 0.0f;
    for (const Vector3& corner : corners) {
        const Vector3 offset = corner - target;
        const float across = std::max(engine::Mathf::Abs(Vector3::Dot(offset, axes.right)),
                                      engine::Mathf::Abs(Vector3::Dot(offset, axes.up)));
        distance = std::max(distance, across / halfTan - Vector3::Dot(offset, axes.forward));
    }
    return distance;
}

// Where the picture of the corners is off-centre, as a world offset at the
// target's depth: moving the target by it centres the picture.
Vector3 Recentre(const std::array<Vector3, 8>& corners, const Vector3& target, const Axes& axes,
                 float distance) {
    float low[2] = {1e9f, 1e9f};
    float high[2] = {-1e9f, -1e9f};
    for (const Vector3& corner : corners) {
        const Vector3 offset = corner - target;
        const float depth = distance + Vector3::Dot(offset, axes.forward);
        const float screen[2] = {Vector3::Dot(offset, axes.right) / depth,
                                 Vector3::Dot(offset, axes.up) / depth};
        for (int k = 0; k < 2; ++k) {
            low[k] = std::min(low[k], screen[k]);
            high[k] = std::max(high[k], screen[k]);
        }
    }
    return (axes.right * (low[0] + high[0]) + axes.up * (low[1] + high[1])) * (0.5f * distance);
}

} // namespace

void FrameBounds(engine::Camera& camera, const engine::Bounds& box, const CardView& view) {
    if (!(view.fill > 0.0f && view.fill <= 1.0f)) {
        throw std::invalid_argument("fill must be in (0, 1]");
    }
    const engine::Quaternion rotation = engine::Quaternion::Euler(view.angles.x, view.angles.y, 0);
    const Axes axes{rotation * Vector3::right(), rotation * Vector3::up(),
                    rotation * Vector3::forward()};
    const float halfTan =
        engine::Mathf::Tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * view.fill;
    const auto corners = Corners(box);
    Vector3 target = box.center;
    float distance = FitDistance(corners, target, axes, halfTan);
    // Two rounds settle the centre to well under a pixel for card-sized boxes.
    for (int round = 0; round < 2; ++round) {
        target += Recentre(corners, target, axes, distance);
        distance = FitDistance(corners, target, axes, halfTan);
    }
    camera.transform().SetPositionAndRotation(target - axes.forward * distance, rotation);
    const float radius = box.extents.magnitude();
    camera.nearClipPlane = std::max(0.01f, (distance - radius) * 0.5f);
    camera.farClipPlane = distance + radius * 2.0f;
}

} // namespace card_art
