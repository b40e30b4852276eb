/*
 * Checks loading animation clips from JSON and applying them to a hierarchy. Each test first
 * creates a scratch assets root, since the relative paths it writes and loads resolve against that
 * root while it lives.
 */
#include "engine/anim/AnimationClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/SceneFileError.h"
#include "engine/runtime/World.h"
#include "tests/engine/anim/AnimationAssetRoot.h"

namespace engine {
namespace {

TEST(AnimationClipTest, LoadsKeysFromAFileAndSharesTheLoadedClip) {
    AnimationAssetRoot root("clip-tests-load");
    root.Write("anim/wave.json", R"({"clip": "Wave", "loop": false, "curves": [
        {"path": "Arm", "rotations": [{"time": 0, "value": [0, 0, 0, 1]},
                                      {"time": 1, "value": {"euler": [0, 0, 90]}}]},
        {"path": "", "positions": [{"time": 0.5, "value": [0, 2, 0]}]}]})");
    const Ref<AnimationClip> clip = AnimationClip::Load("anim/wave.json");
    EXPECT_EQ(clip->name, "Wave");
    EXPECT_FALSE(clip->loop);
    // The length is the latest key time over all curves: the rotation ends at 1, the position at
    // 0.5.
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->description()["asset"], "anim/wave.json");
    // Comparing the references shows that a second load returns the same object, not an equal
    // copy.
    EXPECT_EQ(AnimationClip::Load("anim/wave.json"), clip);

    World world;
    Transform& body = world.scene().CreateObject("Body").transform();
    Transform& arm = world.scene().CreateObject("Arm", &body).transform();
    // Curve paths are relative to the transform passed in, and the empty path means that transform
    // itself. Time 0.5 is halfway between 0 and 90 degrees, hence 45; the position has its single
    // key there.
    clip->SampleAnimation(body, 0.5f);
    EXPECT_NEAR(arm.localRotation().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(body.localPosition().y, 2.0f, 1e-6f);
}

TEST(AnimationClipTest, ReportsEveryProblemOfAFileWithItsPointer) {
    AnimationAssetRoot root("clip-tests-errors");
    // Three separate faults: an unknown member, a key time that goes back from 1 to 0.5, and a key
    // without a value.
    root.Write("anim/bad.json", R"({"clip": "Bad", "looping": true, "curves": [
        {"path": "Arm", "rotations": [{"time": 1, "value": [0, 0, 0, 1]},
                                      {"time": 0.5, "value": [0, 0, 0, 1]}]},
        {"path": "Leg", "positions": [{"time": 0}]}]})");
    try {
        AnimationClip::Load("anim/bad.json");
        FAIL() << "a broken clip must not load";
    } catch (const SceneFileError& error) {
        // The matcher accepts any order but requires exactly these three problems, so loading must
        // neither stop at the first nor report extra ones.
        EXPECT_THAT(error.problems(),
                    testing::UnorderedElementsAre(
                        testing::HasSubstr("/looping: unknown member"),
                        testing::HasSubstr("/curves/0/rotations/1/time: key time must be"),
                        testing::HasSubstr("/curves/1/positions/0: a key needs")));
    }
    // A file that does not exist raises the same error type as a malformed one.
    EXPECT_THROW(AnimationClip::Load("anim/missing.json"), SceneFileError);
}

} // namespace
} // namespace engine
