/*
 * Opens an audio device on SDL's dummy driver and checks that sounds played through it are still
 * recorded with their pitch and frame.
 */
#include "engine/audio/AudioSystem.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// SDL's dummy driver stands in for a sound card (the tests' environment sets it).
TEST(AudioSystemTest, PlaysThroughADeviceAndStillRecords) {
    // The last argument of 0 keeps a driver already set in the environment. This has to come
    // before OpenDevice(), which needs the choice.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    AudioSystem& audio = AudioSystem::Current();
    ASSERT_TRUE(audio.OpenDevice());
    EXPECT_TRUE(audio.hasDevice());
    auto& source = world.scene().CreateObject("Speaker").AddComponent<AudioSource>();
    source.pitch = 1.5f;
    source.PlayOneShot(AudioClip::Pop());
    world.Step(2, 0.02f);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_FLOAT_EQ(audio.played()[0].pitch, 1.5f);
    // The frame is taken at the PlayOneShot call, so the two later steps do not change it.
    EXPECT_EQ(audio.played()[0].frame, 0) << "played before the first frame";
    audio.CloseDevice();
    EXPECT_FALSE(audio.hasDevice());
}

} // namespace
} // namespace engine
