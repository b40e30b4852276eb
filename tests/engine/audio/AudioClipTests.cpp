/*
 * Checks built-in sound effects, WAV decoding and the refusal of bad sample data. Wav() and
 * Samples() assemble file images in memory, which go either through a temporary asset folder to
 * AudioClip::Load or straight to DecodeWav. DecodeFailure() turns a refusal into its message, so
 * the tests can compare exact wording.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/AssetPaths.h"

namespace engine {
namespace {

TEST(AudioClipTest, ProceduralEffectsAreAudibleBoundedAndRepeatable) {
    for (const char* name : {"pop", "shot", "explosion"}) {
        Ref<AudioClip> clip = AudioClip::Builtin(name);
        ASSERT_TRUE(clip) << name;
        // Comparing addresses shows that a second request returns the same clip object and not an
        // equal copy.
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

// The bytes of a WAV file: format 1 (PCM) or 3 (float), then the data chunk.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                const std::string& data) {
    std::string bytes;
    // Copies the first `size` bytes of the value as they lie in memory. On a little-endian host
    // these are the low bytes, lowest first, which is the order WAV uses.
    const auto put = [&bytes](std::uint32_t value, int size) {
        bytes.append(reinterpret_cast<const char*>(&value), static_cast<std::size_t>(size));
    };
    const std::uint32_t rate = 22050;
    // Bytes for one sample of every channel: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    const auto frameBytes = static_cast<std::uint16_t>(channels * bits / 8);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * frameBytes, 4);
    put(frameBytes, 2);
    put(bits, 2);
    bytes += "data";
    put(static_cast<std::uint32_t>(data.size()), 4);
    return bytes + data;
}

// Lays the values end to end as raw bytes, so T must be exactly the sample type that the header
// announces.
template <typename T> std::string Samples(std::initializer_list<T> values) {
    std::string data(values.size() * sizeof(T), '\0');
    std::memcpy(data.data(), values.begin(), data.size());
    return data;
}

// A 16-bit stereo PCM file of two frames: (max, min) and (0, half).
const std::string kBlip = Wav(1, 2, 16, Samples<std::int16_t>({32767, -32768, 0, 16384}));

TEST(AudioClipTest, LoadsWavFilesAsFloats) {
    const auto root = std::filesystem::temp_directory_path() / "audio-clip-tests";
    std::filesystem::create_directories(root / "sounds");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // Load opens the file.
    std::ofstream(root / "sounds" / "blip.wav", std::ios::binary) << kBlip;
    // The asset root is shared by the whole process, so it is put back once both loads are done.
    const auto previous = AssetPaths::Root();
    AssetPaths::SetRoot(root);
    const Ref<AudioClip> clip = AudioClip::Load("sounds/blip.wav");
    EXPECT_THROW(AudioClip::Load("sounds/missing.wav"), std::runtime_error);
    AssetPaths::SetRoot(previous);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->frameCount(), 2);
    // The tolerance accepts scaling by either 32767 or 32768: 32767 / 32768 is about 0.99997.
    EXPECT_NEAR(clip->samples()[0], 1.0f, 1e-3f);
    EXPECT_NEAR(clip->samples()[1], -1.0f, 1e-3f);
    EXPECT_NEAR(clip->samples()[2], 0.0f, 1e-6f);
    EXPECT_NEAR(clip->samples()[3], 0.5f, 1e-3f);
    EXPECT_EQ(clip->description()["asset"], "sounds/blip.wav");
}

TEST(AudioClipTest, RejectsMalformedSamples) {
    // In turn: a channel count above two, half a stereo frame, and a frequency of zero.
    EXPECT_THROW(AudioClip::Create("x", 3, 100, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 2, 100, {0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 0, {}), std::invalid_argument);
}

TEST(AudioClipTest, MoreThanTwoChannelsKeepTheFirstTwo) {
    const auto clip = AudioClip::DecodeWav(
        "surround.wav", Wav(3, 4, 32, Samples<float>({0.5f, -0.5f, 0.0f, 0.0f})));
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frameCount(), 1);
}

// Returns the message of a std::runtime_error, or "decoded" when nothing was thrown. Any other
// exception type passes through and fails the test.
std::string DecodeFailure(const std::string& bytes) {
    try {
        AudioClip::DecodeWav("bad.wav", bytes);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "decoded";
}

TEST(AudioClipTest, EmptyTruncatedAndNonFiniteFilesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(DecodeFailure(Wav(1, 8, 24, "")), "cannot read WAV \"bad.wav\": no samples")
        << "eight channels of 24 bits with an empty data chunk";
    EXPECT_EQ(DecodeFailure(Wav(3, 1, 32, Samples<float>({0.25f, nan}))),
              "cannot read WAV \"bad.wav\": a sample is not a finite number");
    EXPECT_EQ(DecodeFailure(Wav(3, 2, 32, Samples<float>({inf, 0.0f}))),
              "cannot read WAV \"bad.wav\": a sample is not a finite number");
    // Twenty bytes end just after the fmt chunk's size field, so 16 bytes are promised and none
    // follow.
    EXPECT_EQ(DecodeFailure(kBlip.substr(0, 20)),
              "cannot read WAV \"bad.wav\": the \"fmt \" chunk runs past the end of the file");
    std::string huge = kBlip.substr(0, 44);
    // Offset 40 holds the data chunk's size, the last field of the 44-byte header. The explicit
    // length of 4 is needed because the literal begins with a zero byte, which would otherwise end
    // the string.
    huge.replace(40, 4, std::string("\x00\x40\x80\xff", 4)); // 4 GB declared in 44 bytes
    EXPECT_EQ(DecodeFailure(huge),
              "cannot read WAV \"bad.wav\": the \"data\" chunk runs past the end of the file");
    // The data is empty here too, yet the message must name the format.
    EXPECT_EQ(DecodeFailure(Wav(2, 1, 4, "")),
              "cannot read WAV \"bad.wav\": format 2 is not PCM or float");
    EXPECT_NE(DecodeFailure(""), "decoded");
}

} // namespace
} // namespace engine
