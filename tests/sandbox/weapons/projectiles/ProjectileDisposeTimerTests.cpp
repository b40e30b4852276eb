/*
 * Checks that a timer disposes of its projectile when the countdown runs out, stops once the
 * projectile is already disposed of, and logs an error when its object has no projectile. A
 * recording projectile writes its disposal to the fixture's journal, so the tests can tell when
 * and how often it happened.
 */
#include "sandbox/weapons/projectiles/ProjectileDisposeTimer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sandbox/attack/AttackWorldFixture.h"
#include "tests/sandbox/weapons/projectiles/ProjectileFixture.h"

namespace sandbox::testing {
namespace {

using Code::Source::Lessons::ProjectileDisposeTimer;

constexpr float kFrame = 0.125f; // s; exact in binary, so 120 frames make 15 s

// A projectile hanging in empty space with a timer of the default countdown.
class ProjectileDisposeTimerTest : public ProjectileFlight<AttackWorldFixture> {
protected:
    ProjectileDisposeTimerTest()
        : projectile(Launch<RecordingProjectile>({0, 0, 0}, {})),
          timer(projectile.sceneObject().AddComponent<ProjectileDisposeTimer>()),
          ball(&projectile.sceneObject()) {
        projectile.journal = &journal;
    }

    std::vector<std::string> journal;
    RecordingProjectile& projectile;
    ProjectileDisposeTimer& timer;
    engine::Ref<engine::SceneObject> ball;
};

TEST_F(ProjectileDisposeTimerTest, DisposesOfAProjectileThatHitsNothingAfterFifteenSeconds) {
    // The fixture never assigns this field; the timer has found the projectile on its own object.
    EXPECT_EQ(timer._projectile.get(), &projectile);
    // 119 frames of 0.125 s make 14.875 s, just short of the countdown; the single frame after
    // them reaches 15 s exactly.
    world.Step(119, kFrame);
    EXPECT_EQ(timer._elapsedTime, 14.875f);
    EXPECT_TRUE(journal.empty());
    world.Frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"Dispose"}));
    EXPECT_FALSE(ball);
}

TEST_F(ProjectileDisposeTimerTest, StopsCountingOnceSomethingElseDisposedOfIt) {
    // With no time left to wait, a timer that still counted would expire at the very next update.
    timer._countdown = 0.0f;
    projectile.DisposeProjectile();
    // Called directly, because a whole frame would remove the disposed object.
    timer.Update();
    EXPECT_EQ(timer._elapsedTime, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Dispose"}));
}

TEST(ProjectileDisposeTimerAloneTest, AnObjectWithoutAProjectileIsLogged) {
    // This test has no fixture, so it registers the component types itself before using them.
    RegisterSandboxTypes();
    engine::World world;
    // Starts before the component is added, so an error from any of its hooks is caught.
    engine::LogCapture log;
    auto& object = world.scene().CreateObject("Stray");
    object.AddComponent<ProjectileDisposeTimer>();
    world.Step(2, kFrame);
    bool named = false;
    for (const std::string& line : log.lines()) {
        named = named ||
                line.find("ProjectileDisposeTimer on \"Stray\" has no Projectile on its object") !=
                    std::string::npos;
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(log.lines());
}

} // namespace
} // namespace sandbox::testing
