/*
 * Checks which requests lead to a sound by reading the audio system's list of plays, with clip,
 * pitch and one-shot flag. The fixture builds the speaker inactive, a test adjusts it and
 * activates it, and then calls PlaySound.
 */
#include "toolkit/object/ObjectOverallAudio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

// Variant 0: pop; variant 1: no clips. The source's object is set up inactive.
class ObjectOverallAudioTest : public ::testing::Test {
protected:
    ObjectOverallAudioTest() {
        RegisterToolkitTypes();
        // Inactive first, so that waking happens after the variants are filled and the test has
        // chosen PlayOnAwake.
        speaker.SetActive(false);
        // Keeps the source itself from playing on activation, so a recorded play comes from the
        // component.
        speaker.AddComponent<engine::AudioSource>().playOnAwake = false;
        audio = &speaker.AddComponent<ObjectOverallAudio>();
        audio->SoundVariants.resize(2);
        audio->SoundVariants[0].clips = {engine::AudioClip::Pop()};
    }
    const std::vector<engine::AudioPlayRecord>& played() {
        return engine::AudioSystem::Current().played();
    }

    engine::World world;
    engine::SceneObject& speaker = world.scene().CreateObject("Speaker");
    ObjectOverallAudio* audio = nullptr;
};

TEST_F(ObjectOverallAudioTest, PlaysOnAwakeAndPitchesByTheTimeScale) {
    audio->PlayOnAwake = true;
    speaker.SetActive(true);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(played()[0].oneShot);
    EXPECT_FLOAT_EQ(played()[0].pitch, 1.0f);
    // At half speed the pitch of 1 becomes 0.5.
    world.time().timeScale = 0.5f;
    audio->PlaySound(0);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_FLOAT_EQ(played()[1].pitch, 0.5f);
    EXPECT_EQ(played()[1].clip, "pop");
}

TEST_F(ObjectOverallAudioTest, BadIndicesEmptyVariantsAndStoppedTimePlayNothing) {
    speaker.SetActive(true);
    // With two variants, -1 and 2 are out of range, while 1 is valid but has no clip to play.
    for (const int index : {-1, 1, 2}) {
        audio->PlaySound(index);
    }
    world.time().timeScale = 0.0f;
    audio->PlaySound(0);
    EXPECT_TRUE(played().empty());
}

} // namespace
} // namespace toolkit
