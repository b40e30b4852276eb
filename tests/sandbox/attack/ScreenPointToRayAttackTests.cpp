/*
 * Checks the attack that sends a ray from the camera through the pointer. It damages the target
 * once as the button goes down, does nothing while it is held, and needs a release before the next
 * hit.
 */
#include "sandbox/attack/ScreenPointToRayAttack.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sandbox/attack/TapAttackFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;
using engine::Vector2;

TEST_F(TapAttackTest, TapOnATargetDamagesItOncePerPress) {
    auto& tapper = world.scene().CreateObject("Tapper").AddComponent<ScreenPointToRayAttack>();
    tapper._layerMask = kTargets;
    // The camera was not assigned by the test; the component finds the main one when it first
    // runs.
    world.Step(1, 0.02f);
    EXPECT_EQ(tapper._camera.get(), camera);

    engine::LogCapture log;
    world.input().InjectMousePosition(TargetPixel());
    world.input().InjectMouseButton(0, true);
    world.Step(3, 0.02f); // held: no further hits
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 1u);
    world.input().InjectMouseButton(0, false);
    world.Step(1, 0.02f);
    Tap(TargetPixel() + Vector2(0, 200)); // beside the target
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 1u);
    Tap(TargetPixel());
    EXPECT_EQ(log.Count("Damage 10 is applied!"), 2u);
}

} // namespace
} // namespace sandbox::testing
