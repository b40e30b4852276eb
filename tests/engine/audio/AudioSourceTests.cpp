/*
 * Checks how an AudioSource starts, overlaps and silences sounds, without a sound device. Playing
 * a sound adds a voice to the current AudioSystem's mixer and an entry to its played() list; the
 * tests read the first for what sounds now and the second for what was ever started. World::Step()
 * is what makes time pass for the voices.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Headless: no device, so voices move on by each frame's real time.
class AudioSourceTest : public testing::Test {
protected:
    AudioSystem& audio() { return AudioSystem::Current(); }

    // Members are built in the order declared, so the world must stay ahead of the object and the
    // source made from it.
    World world;
    SceneObject& gun = world.scene().CreateObject("Gun");
    AudioSource& source = gun.AddComponent<AudioSource>();
    // 0.5 s of silence at 1 kHz: easy to time.
    Ref<AudioClip> tone = AudioClip::Create("tone", 1, 1000, std::vector<float>(500, 0.0f));
};

TEST_F(AudioSourceTest, PlayIsRecordedAndLastsTheClipOverThePitch) {
    source.clip = tone;
    source.pitch = 2.0f;
    source.volume = 0.5f;
    source.Play();
    ASSERT_EQ(audio().played().size(), 1u);
    const AudioPlayRecord& record = audio().played().front();
    EXPECT_EQ(record.clip, "tone");
    EXPECT_EQ(record.source, "Gun");
    EXPECT_FLOAT_EQ(record.pitch, 2.0f);
    EXPECT_FLOAT_EQ(record.volume, 0.5f);
    EXPECT_FALSE(record.oneShot);
    EXPECT_TRUE(source.isPlaying());
    world.Step(12, 0.02f); // 0.24 s at double speed: 0.48 s of the clip
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.48f, 1e-4f);
    // The thirteenth step brings the clip time to 13 * 0.02 * 2 = 0.52 s, past its 0.5 s.
    world.Step(1, 0.02f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainSoundAndEachOther) {
    source.clip = tone;
    source.loop = true;
    source.Play();
    source.PlayOneShot(AudioClip::Shot(), 0.5f);
    source.PlayOneShot(AudioClip::Pop());
    EXPECT_EQ(audio().mixer().voiceCount(), 3u);
    ASSERT_EQ(audio().played().size(), 3u);
    // Entries stand in the order of the calls, so index 1 is the shot and index 0 the looping
    // tone.
    EXPECT_TRUE(audio().played()[1].oneShot);
    EXPECT_EQ(audio().played()[1].clip, "shot");
    EXPECT_FLOAT_EQ(audio().played()[1].volume, 0.5f);
    world.Step(50, 0.02f); // 1 s: the one-shots have ended, the loop goes on
    EXPECT_EQ(audio().mixer().voiceCount(), 1u);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnAwakeWhenBuiltWithAClip) {
    SceneObject* crate = nullptr;
    {
        // The clip is assigned only after AddComponent returns, so waking has to wait until the
        // scope closes. The sound is then expected at once, with no Step in between.
        Scene::ConstructionScope scope(world.scene());
        crate = &world.scene().CreateObject("Crate");
        crate->AddComponent<AudioSource>().clip = AudioClip::Explosion();
    }
    // The fixture's own source has no clip in this test and adds no entry.
    ASSERT_EQ(audio().played().size(), 1u);
    EXPECT_EQ(audio().played()[0].source, "Crate");
    EXPECT_TRUE(crate->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesEverything) {
    source.clip = tone;
    source.loop = true;
    source.Play();
    source.PlayOneShot(AudioClip::Explosion());
    source.SetEnabled(false);
    // Disabling must end the one-shot as well as the looping sound.
    EXPECT_EQ(audio().mixer().voiceCount(), 0u);
    source.PlayOneShot(AudioClip::Pop());
    // The two entries are the earlier Play and PlayOneShot; silencing voices does not take them
    // off the list.
    EXPECT_EQ(audio().played().size(), 2u) << "a disabled source plays nothing";
    source.SetEnabled(true);
    source.Play();
    Destroy(gun);
    // One step runs after Destroy before the voices are counted.
    world.Step(1, 0.02f);
    EXPECT_EQ(audio().mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotOfNothingIsAnError) {
    // An empty clip reference is refused with an exception, unlike a call on a disabled source,
    // which is quietly ignored.
    EXPECT_THROW(source.PlayOneShot(Ref<AudioClip>()), std::invalid_argument);
}

} // namespace
} // namespace engine
