#pragma once
// Camera placement for a card picture: a perspective camera looking at a box
// from a given direction, as close as it can be while the whole box stays in
// view, its picture centred.

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"

namespace engine {
class Camera;
}

namespace card_art {

struct CardView {
    engine::Vector2 angles; // pitch (down) and yaw, degrees; (0, 0) looks along +z
    float fill = 0.9f;      // fraction of the picture's width and height the box may span
};

// Moves and turns `camera` (a square picture, its fieldOfView kept) to show
// `box` as `view` says, with clip planes hugging the box.
void FrameBounds(engine::Camera& camera, const engine::Bounds& box, const CardView& view);

} // namespace card_art
