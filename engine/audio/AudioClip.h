#pragma once
// Sampled sound: float PCM in [-1, 1], interleaved by channel. From WAV files
// (any PCM or float format SDL reads, converted on load) or made in code; a
// few procedural clips stand in for recorded effects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/JsonCodec.h"

namespace engine {

class AudioClip final : public Object {
public:
    std::string name;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; } // frames per second
    const std::vector<float>& samples() const { return samples_; }
    int frameCount() const { return static_cast<int>(samples_.size()) / channels_; }
    float length() const {
        return static_cast<float>(frameCount()) / static_cast<float>(frequency_);
    }
    // How scene files name it ({"asset": ...} or {"builtin": ...}; null for code-made).
    const nlohmann::json& description() const { return description_; }
    void SetDescription(nlohmann::json description) { description_ = std::move(description); }

    // A clip from interleaved samples; throws std::invalid_argument for 0 or
    // more than 2 channels, a non-positive frequency or a partial last frame.
    static Ref<AudioClip> Create(std::string name, int channels, int frequency,
                                 std::vector<float> samples);
    // A WAV file under the assets root, cached by path; throws
    // std::runtime_error naming the file when it cannot be read.
    static Ref<AudioClip> Load(std::string_view assetPath);
    // A clip from the bytes of a WAV file (more than two channels keep the first
    // two); throws std::runtime_error naming `name` for a malformed or empty
    // file and for samples that are not finite.
    static std::unique_ptr<AudioClip> DecodeWav(std::string name, std::string_view bytes);
    // Procedural effects (mono, 44.1 kHz), the same on every call.
    static Ref<AudioClip> Pop();       // a short bubble pop, 0.09 s
    static Ref<AudioClip> Shot();      // a gunshot crack, 0.35 s
    static Ref<AudioClip> Explosion(); // a rumbling blast, 1.6 s
    // One of the procedural effects by name ("pop", "shot", "explosion"); null otherwise.
    static Ref<AudioClip> Builtin(std::string_view effect);

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

private:
    int channels_;
    int frequency_;
    std::vector<float> samples_;
    nlohmann::json description_;
};

// {"asset": "sounds/x.wav"} or {"builtin": "pop" | "shot" | "explosion"}; null for none.
template <> struct JsonCodec<Ref<AudioClip>> {
    static void Read(const nlohmann::json& json, Ref<AudioClip>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<AudioClip>& value, WriteContext& context);
};

} // namespace engine
