#pragma once
// Touch helpers shared by the sandbox fixtures: each injects into the
// fixture's world and runs one frame (of Fixture::kFrame seconds); PixelOf
// is a world point's screen point through the fixture's camera.

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"

namespace sandbox::testing {

template <typename Fixture> class TouchSteps {
public:
    engine::Vector2 PixelOf(const engine::Vector3& point) const {
        const engine::Vector3 screen = self().camera->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    void Down(engine::Vector2 pixel, int finger = 0) {
        self().world.input().InjectTouchDown(finger, pixel);
        Frame();
    }
    void Move(engine::Vector2 pixel, int finger = 0) {
        self().world.input().InjectTouchMove(finger, pixel);
        Frame();
    }
    void Up(int finger = 0) {
        self().world.input().InjectTouchUp(finger);
        Frame();
    }
    // A finger dragged from `from` to `to` over `frames` frames.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int finger = 0) {
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Move(from + (to - from) * t, finger);
        }
    }

private:
    void Frame() { self().world.Step(1, Fixture::kFrame); }
    Fixture& self() { return static_cast<Fixture&>(*this); }
    const Fixture& self() const { return static_cast<const Fixture&>(*this); }
};

} // namespace sandbox::testing
