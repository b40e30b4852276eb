#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetPaths.h"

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
    mixer.Start(*mono, {0.5f, 2.0f, false});
    const std::uint64_t pair = mixer.Start(*stereo, {1.0f, 1.0f, false});

    float out[2 * 6];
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

TEST(AudioMixerTest, LoopsWrapAndAdvanceMovesWithoutMixing) {
    Ref<AudioClip> clip = AudioClip::Create("beat", 1, 10, std::vector<float>(10, 0.0f));
    AudioMixer mixer;
    const std::uint64_t once = mixer.Start(*clip, {});
    const std::uint64_t looped = mixer.Start(*clip, {1.0f, 1.0f, true});
    mixer.Advance(0.75);
    EXPECT_NEAR(mixer.Time(once), 0.75f, 1e-5f);
    mixer.Advance(0.5);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Time(looped), 0.25f, 1e-5f);
}

TEST(AudioClipTest, ProceduralEffectsAreAudibleBoundedAndRepeatable) {
    for (const char* name : {"pop", "shot", "explosion"}) {
        Ref<AudioClip> clip = AudioClip::Builtin(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip.get(), AudioClip::Builtin(name).get()) << "made once";
        float peak = 0.0f;
        for (float s : clip->samples()) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_EQ(clip->description()["builtin"], name);
    }
    EXPECT_LT(AudioClip::Pop()->length(), AudioClip::Shot()->length());
    EXPECT_LT(AudioClip::Shot()->length(), AudioClip::Explosion()->length());
    EXPECT_FALSE(AudioClip::Builtin("whistle"));
}

// A 16-bit stereo PCM file of two frames: (max, min) and (0, half).
void WriteWav(const std::filesystem::path& path) {
    const std::int16_t samples[] = {32767, -32768, 0, 16384};
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [&](std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    out.write("RIFF", 4);
    u32(36 + sizeof samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);         // PCM
    u16(2);         // channels
    u32(22050);     // frames per second
    u32(22050 * 4); // bytes per second
    u16(4);         // bytes per frame
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(sizeof samples);
    out.write(reinterpret_cast<const char*>(samples), sizeof samples);
}

TEST(AudioClipTest, LoadsWavFilesAsFloats) {
    const auto root = std::filesystem::temp_directory_path() / "audio-clip-tests";
    std::filesystem::create_directories(root / "sounds");
    WriteWav(root / "sounds" / "blip.wav");
    const auto previous = AssetPaths::Root();
    AssetPaths::SetRoot(root);
    const Ref<AudioClip> clip = AudioClip::Load("sounds/blip.wav");
    EXPECT_THROW(AudioClip::Load("sounds/missing.wav"), std::runtime_error);
    AssetPaths::SetRoot(previous);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->frameCount(), 2);
    EXPECT_NEAR(clip->samples()[0], 1.0f, 1e-3f);
    EXPECT_NEAR(clip->samples()[1], -1.0f, 1e-3f);
    EXPECT_NEAR(clip->samples()[2], 0.0f, 1e-6f);
    EXPECT_NEAR(clip->samples()[3], 0.5f, 1e-3f);
    EXPECT_EQ(clip->description()["asset"], "sounds/blip.wav");
}

TEST(AudioClipTest, RejectsMalformedSamples) {
    EXPECT_THROW(AudioClip::Create("x", 3, 100, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 2, 100, {0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 0, {}), std::invalid_argument);
}

} // namespace
} // namespace engine
