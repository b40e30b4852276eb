/*
 * Checks the link between the primary button and an attack component: a press calls the attack
 * held in _attackBehaviour, wherever the pointer is.
 */
#include "sandbox/attack/InvokeAttackByInput.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sandbox/attack/OverlapAttackLesson.h"
#include "tests/sandbox/attack/TapAttackFixture.h"

namespace sandbox::testing {
namespace {

using namespace sandbox::Code::Source::Lessons;
using engine::Vector2;

TEST_F(TapAttackTest, InvokeAttackByInputFiresItsAttackOnThePrimaryButton) {
    auto& object = world.scene().CreateObject("Blade");
    // Kept inactive while the parts are added, so that the attack is wired up before the
    // components come to life.
    object.SetActive(false);
    auto& attack = object.AddComponent<OverlapAttackLesson>();
    attack._overlapStartPoint = &object.transform();
    attack._searchLayerMask = kTargets;
    attack._damage = 3;
    object.AddComponent<InvokeAttackByInput>()._attackBehaviour = &attack;
    object.SetActive(true);

    engine::LogCapture log;
    world.Step(2, 0.02f);
    EXPECT_EQ(log.Count("Damage 3 is applied!"), 0u);
    Tap(TargetPixel());
    // Off the target, yet it counts: the overlap is centred on the blade and ignores the pointer.
    Tap({5, 5});
    EXPECT_EQ(log.Count("Damage 3 is applied!"), 2u);
}

TEST_F(TapAttackTest, InvokeAttackByInputWithoutAnAttackFailsAtThePress) {
    world.scene().CreateObject("Unwired").AddComponent<InvokeAttackByInput>();
    engine::LogCapture log;
    world.Step(1, 0.02f);
    // A missing attack goes unnoticed until the press, which then logs an error naming the field.
    EXPECT_TRUE(log.lines().empty());
    Tap({5, 5});
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("_attackBehaviour"), std::string::npos);
}

} // namespace
} // namespace sandbox::testing
