/*
 * Checks that a ParticleSound plays its clip through the AudioSource on its object whenever the
 * ParticleSystem there starts. The tests start the effect, step the world so the start can be
 * noticed, and count the entries in the audio system's played() list.
 */
#include "engine/audio/ParticleSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

class ParticleSoundTest : public testing::Test {
protected:
    // Runs after the members below are built, so all three components are already on the object.
    // With the effect stopped and playOnAwake off, a recorded sound can only come from a new start
    // of the effect.
    ParticleSoundTest() {
        particles.Stop(true); // it started on being added
        particles.duration = 0.2f;
        particles.looping = false;
        source.playOnAwake = false;
        sound.clip = AudioClip::Explosion();
    }

    std::size_t Played() { return AudioSystem::Current().played().size(); }

    World world;
    SceneObject& blast = world.scene().CreateObject("Blast");
    ParticleSystem& particles = blast.AddComponent<ParticleSystem>();
    AudioSource& source = blast.AddComponent<AudioSource>();
    ParticleSound& sound = blast.AddComponent<ParticleSound>();
};

TEST_F(ParticleSoundTest, EachStartOfTheEffectPlaysTheClipOnceOnTheSameObjectsSource) {
    world.Step(3, 0.02f);
    EXPECT_EQ(Played(), 0u) << "silent until the effect plays";

    particles.Play();
    world.Step(3, 0.02f);
    // Three steps passed while the effect was running, yet one start gives one sound.
    ASSERT_EQ(Played(), 1u);
    const AudioPlayRecord& record = AudioSystem::Current().played().front();
    EXPECT_EQ(record.source, "Blast");
    EXPECT_TRUE(record.oneShot);

    // With the steps before, 18 * 0.02 = 0.36 s have passed, more than the effect's 0.2 s.
    world.Step(15, 0.02f); // the effect ends, then plays again
    particles.Play();
    world.Step(1, 0.02f);
    EXPECT_EQ(Played(), 2u);
}

TEST_F(ParticleSoundTest, AnEffectThatPlaysOnAwakeSoundsAtOnceAndNoSourceMeansSilence) {
    SceneObject& spawned = world.scene().CreateObject("Spawned");
    spawned.AddComponent<ParticleSystem>();
    spawned.AddComponent<AudioSource>().playOnAwake = false;
    spawned.AddComponent<ParticleSound>().clip = AudioClip::Pop();
    SceneObject& mute = world.scene().CreateObject("Mute");
    mute.AddComponent<ParticleSystem>();
    // This object has a clip and a running effect but no AudioSource, so it must add nothing to
    // the list.
    mute.AddComponent<ParticleSound>().clip = AudioClip::Pop();
    world.Step(1, 0.02f);
    ASSERT_EQ(Played(), 1u);
    EXPECT_EQ(AudioSystem::Current().played().front().source, "Spawned");
}

} // namespace
} // namespace engine
