/*
 * Runs tweens on a panel's scale, anchor position and colour and checks their values frame by
 * frame. Each test starts a tween through Tweens, steps the world by quarter seconds or other
 * fixed lengths, and compares the value with the ease applied to elapsed time over duration. The
 * rest covers how a tween ends: by completion, by Kill, with its target, or by a newer tween on
 * the same property.
 */
#include "engine/anim/Tweens.h"

#include <gtest/gtest.h>

#include "engine/anim/TweenSystem.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class TweensTest : public testing::Test {
protected:
    World world;
    SceneObject& panel = world.scene().CreateObject("Panel");
    Transform& transform = panel.transform();

    // The tests scale all three axes alike, so one axis stands for the whole vector.
    float scaleX() const { return transform.localScale().x; }
};

TEST_F(TweensTest, ScaleFollowsTheEaseOnEachFrame) {
    transform.SetLocalScale(Vector3::zero());
    Tweens::Scale(transform, Vector3::one(), 1.0f).SetEase(Ease::Linear);
    world.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.25f);
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.75f);
    // This takes the total to 1.25 s, past the 1 s duration.
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 1.0f) << "ends exactly on the target, not past it";
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
    transform.SetLocalScale(Vector3::zero());
    const Tween tween = Tweens::Scale(transform, Vector3(2, 2, 2), 1.0f);
    EXPECT_EQ(tween.ease(), Ease::OutQuad);
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 1.5f); // 2 * (1 - 0.25)
}

TEST_F(TweensTest, RunsOnScaledTime) {
    transform.SetLocalScale(Vector3::zero());
    Tweens::Scale(transform, Vector3::one(), 1.0f).SetEase(Ease::Linear);
    world.time().timeScale = 0.5f;
    // Half a second of real time at half speed is 0.25 s for the tween.
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.25f);
    world.time().timeScale = 0.0f;
    world.Step(3, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.25f) << "a paused game holds its tweens";
}

TEST_F(TweensTest, AnUnscaledTweenRunsOnRealTimeThroughAPause) {
    transform.SetLocalScale(Vector3::zero());
    Tweens::Scale(transform, Vector3::one(), 1.0f).SetEase(Ease::Linear).SetUnscaled();
    world.time().timeScale = 0.0f;
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
    world.time().timeScale = 0.25f;
    // Real time reaches 1 s here. Counted in scaled time, these two frames would add just 0.125 s.
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 1.0f);
}

TEST_F(TweensTest, CompletionRunsOnceAtTheEnd) {
    int completed = 0;
    // The callback runs after the final value is written, so it can already read 3.
    Tween tween = Tweens::Scale(transform, Vector3(3, 3, 3), 0.5f).OnComplete([&] {
        EXPECT_FLOAT_EQ(scaleX(), 3.0f);
        ++completed;
    });
    world.Step(1, 0.25f);
    EXPECT_EQ(completed, 0);
    // The tween ends in the first of these frames; the other two show that the callback does not
    // run again.
    world.Step(3, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(TweensTest, ZeroDurationLandsOnTheNextFrame) {
    int completed = 0;
    Tweens::Scale(transform, Vector3(2, 2, 2), 0.0f).OnComplete([&] { ++completed; });
    // A single short frame is enough to write the target and run the callback.
    world.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(scaleX(), 2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, KillStopsWhereItIsWithoutTheCallback) {
    transform.SetLocalScale(Vector3::zero());
    int completed = 0;
    Tween tween =
        Tweens::Scale(transform, Vector3::one(), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completed;
        });
    world.Step(2, 0.25f);
    tween.Kill();
    // Left alive, the tween would have finished within this second.
    world.Step(4, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
    EXPECT_EQ(completed, 0);
    tween.Kill(); // a second kill of an ended tween does nothing
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheTarget) {
    int completed = 0;
    Tween tween = Tweens::Scale(transform, Vector3(4, 4, 4), 1.0f).OnComplete([&] { ++completed; });
    // Passing true writes the target and runs the callback inside the call, before any frame is
    // stepped.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(scaleX(), 4.0f);
    EXPECT_EQ(completed, 1);
    world.Step(4, 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, DiesSilentlyWithItsTarget) {
    int completed = 0;
    Tweens::Scale(transform, Vector3(2, 2, 2), 0.1f).OnComplete([&] { ++completed; });
    // Destruction requested this frame: the tween must not finish in it.
    Destroy(panel);
    world.Step(3, 0.1f);
    EXPECT_EQ(completed, 0);
    // The tween must also leave the system's list, not just fall silent.
    EXPECT_EQ(TweenSystem::Current().activeCount(), 0u);
}

TEST_F(TweensTest, SameTargetAndPropertyReplacesTheRunningTween) {
    transform.SetLocalScale(Vector3::zero());
    int firstCompleted = 0;
    Tween first =
        Tweens::Scale(transform, Vector3::one(), 1.0f).OnComplete([&] { ++firstCompleted; });
    world.Step(2, 0.25f);
    // The new tween starts from the current value, 0.75 under the default ease at half time, not
    // from the old tween's target.
    Tween second = Tweens::Scale(transform, Vector3::zero(), 0.5f).SetEase(Ease::Linear);
    // The replaced tween ends as soon as the new one is made, without waiting for a frame.
    EXPECT_FALSE(first.isActive());
    // These frames cover the moment the first tween would have finished, so its callback count
    // below is a real check.
    world.Step(4, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.0f) << "the closing tween wins; nothing pulls the panel open";
    EXPECT_EQ(firstCompleted, 0);
    EXPECT_FALSE(second.isActive());
}

TEST_F(TweensTest, DifferentPropertiesRunSideBySide) {
    auto& rect = panel.AddComponent<RectTransform>();
    auto& image = panel.AddComponent<Image>();
    image.color = Color(1, 1, 1, 0);
    Tweens::Scale(transform, Vector3(2, 2, 2), 1.0f).SetEase(Ease::Linear);
    Tweens::AnchorPos(rect, Vector2(100, -40), 1.0f).SetEase(Ease::Linear);
    Tweens::Color(image, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    // At half time with a linear ease, each value is midway between start and target: alpha goes
    // from 0 to 0.5 and blue stays at 1.
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 1.5f);
    EXPECT_TRUE(Approximately(rect.anchoredPosition, Vector2(50, -20)));
    EXPECT_TRUE(Approximately(image.color, Color(0.5f, 0.5f, 1.0f, 0.5f)));
    EXPECT_EQ(TweenSystem::Current().activeCount(), 3u);
}

TEST_F(TweensTest, ACompletionCallbackMayStartTheNextTween) {
    transform.SetLocalScale(Vector3::zero());
    Tweens::Scale(transform, Vector3::one(), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // This starts a tween on the same target and property while the old one is still being
        // completed.
        Tweens::Scale(transform, Vector3::zero(), 0.5f).SetEase(Ease::Linear);
    });
    world.Step(2, 0.25f);
    // The follow-up gets no time in the frame that started it, so the scale is still 1; the next
    // 0.25 s of its 0.5 s brings it to 0.5.
    EXPECT_FLOAT_EQ(scaleX(), 1.0f);
    world.Step(1, 0.25f);
    EXPECT_FLOAT_EQ(scaleX(), 0.5f);
}

TEST_F(TweensTest, RejectsANegativeDuration) {
    // The duration is checked in the call itself, before any frame runs.
    EXPECT_THROW(Tweens::Scale(transform, Vector3::one(), -1.0f), std::invalid_argument);
}

} // namespace
} // namespace engine
