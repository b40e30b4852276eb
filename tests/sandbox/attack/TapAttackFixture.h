/*
 * Gives the input-driven attack tests a common stage. The target sits on kTargetLayer, so an
 * attack has to search kTargets to reach it.
 */
#pragma once
// A main camera looking along +z at a practice target at the origin, and taps
// through it.

#include "engine/render/Camera.h"
#include "sandbox/attack/DamageableLesson.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"

namespace sandbox::testing {

class TapAttackTest : public AttackWorldFixture {
protected:
    TapAttackTest() {
        auto& eye = world.scene().CreateObject("Main Camera");
        // The tag makes this the main camera, which components look up for themselves.
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        Target<Code::Source::Lessons::DamageableLesson>({0, 0, 0});
    }

    engine::Vector2 TargetPixel() const {
        const engine::Vector3 screen = camera->WorldToScreenPoint({0, 0, 0});
        return {screen.x, screen.y};
    }

    // Takes two frames. Without the release, the next Tap would look like a held button and not
    // like a new press.
    void Tap(engine::Vector2 pixel) {
        world.input().InjectMousePosition(pixel);
        world.input().InjectMouseButton(0, true);
        world.Step(1, 0.02f);
        world.input().InjectMouseButton(0, false);
        world.Step(1, 0.02f);
    }

    engine::Camera* camera = nullptr;
};

} // namespace sandbox::testing
