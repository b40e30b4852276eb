/*
 * Checks the mixer's arithmetic on clips short enough to work out by hand. Start() adds a voice
 * and returns a number for later queries, Mix() writes interleaved stereo and moves the voices on,
 * and Advance() moves them without output. Voices that reach their end leave the mixer unless they
 * loop.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

TEST(AudioMixerTest, MixesVoicesByVolumeAndPitch) {
    // A mono ramp 0, 0.1, 0.2, ... and a stereo constant (0.5, -0.5), both at 100 Hz.
    std::vector<float> ramp;
    for (int i = 0; i < 10; ++i) {
        ramp.push_back(0.1f * static_cast<float>(i));
    }
    Ref<AudioClip> mono = AudioClip::Create("ramp", 1, 100, ramp);
    Ref<AudioClip> stereo = AudioClip::Create("pair", 2, 100, {0.5f, -0.5f, 0.5f, -0.5f});
    AudioMixer mixer;
    // The settings are volume, pitch and loop, in that order.
    mixer.Start(*mono, {0.5f, 2.0f, false});
    const std::uint64_t pair = mixer.Start(*stereo, {1.0f, 1.0f, false});

    float out[2 * 6];
    // Frame 1 gives 0.5 * 0.2 + 0.5 = 0.6 on the left and 0.1 - 0.5 = -0.4 on the right. Frame 5
    // would read ramp[10], past the last sample, so it is silent.
    mixer.Mix(out, 6, 100);
    // Frame i: half of ramp[2i] on both sides, plus the pair for its two frames.
    const float expected[6][2] = {{0.5f, -0.5f}, {0.6f, -0.4f}, {0.2f, 0.2f},
                                  {0.3f, 0.3f},  {0.4f, 0.4f},  {0.0f, 0.0f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[2 * i], expected[i][0], 1e-6f) << "frame " << i;
        EXPECT_NEAR(out[2 * i + 1], expected[i][1], 1e-6f) << "frame " << i;
    }
    EXPECT_FALSE(mixer.IsPlaying(pair));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixerTest, TheRateScalesEveryPitchAndZeroHoldsTheVoicesSilent) {
    Ref<AudioClip> ramp = AudioClip::Create("ramp", 1, 100, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f});
    AudioMixer mixer;
    const std::uint64_t voice = mixer.Start(*ramp, {1.0f, 2.0f, false});
    mixer.SetRate(0.25f); // pitch 2 at a quarter: half a clip frame per output frame
    float out[2 * 3];
    mixer.Mix(out, 3, 100);
    // out[4] is the left side of frame 2, where the voice has reached clip frame 2 * 0.5 = 1.
    // After three frames it stands at 1.5 clip frames, or 0.015 s at 100 Hz.
    EXPECT_NEAR(out[4], 0.1f, 1e-6f);
    EXPECT_NEAR(mixer.Time(voice), 0.015f, 1e-6f);
    mixer.SetRate(0.0f);
    mixer.Mix(out, 3, 100);
    mixer.Advance(10.0);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_NEAR(mixer.Time(voice), 0.015f, 1e-6f) << "held where it was";
    mixer.SetRate(1.0f);
    mixer.Advance(0.01);
    // 0.01 s at pitch 2 adds 0.02 s to the held 0.015 s.
    EXPECT_NEAR(mixer.Time(voice), 0.035f, 1e-6f);
}

TEST(AudioMixerTest, LoopsWrapAndAdvanceMovesWithoutMixing) {
    Ref<AudioClip> clip = AudioClip::Create("beat", 1, 10, std::vector<float>(10, 0.0f));
    AudioMixer mixer;
    const std::uint64_t once = mixer.Start(*clip, {});
    const std::uint64_t looped = mixer.Start(*clip, {1.0f, 1.0f, true});
    mixer.Advance(0.75);
    EXPECT_NEAR(mixer.Time(once), 0.75f, 1e-5f);
    // Both voices come to 1.25 s in a clip of 1 s: the plain one ends and the looped one wraps to
    // 0.25 s.
    mixer.Advance(0.5);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Time(looped), 0.25f, 1e-5f);
}

} // namespace
} // namespace engine
