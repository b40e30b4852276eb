#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/AssetCache.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/math/Mathf.h"

namespace engine {

namespace {
constexpr int kEffectRate = 44100;

// Deterministic white noise in [-1, 1].
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

Ref<AudioClip> Keep(std::unique_ptr<AudioClip> clip, nlohmann::json description,
                    const std::string& key) {
    clip->SetDescription(std::move(description));
    AudioClip& kept = AssetCache::Current().Adopt(std::move(clip));
    AssetCache::Current().Remember(key, kept);
    return Ref<AudioClip>(kept);
}

// Builds (once) a mono effect of `seconds` from a sample function of time.
template <typename F> Ref<AudioClip> Effect(const char* name, float seconds, F&& sample) {
    const std::string key = std::string("audio:builtin:") + name;
    if (auto* cached = AssetCache::Current().Find<AudioClip>(key)) {
        return Ref<AudioClip>(cached);
    }
    const int frames = static_cast<int>(seconds * kEffectRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kEffectRate;
        samples[static_cast<std::size_t>(i)] = Mathf::Clamp(sample(t), -1.0f, 1.0f);
    }
    auto clip = std::make_unique<AudioClip>(name, 1, kEffectRate, std::move(samples));
    return Keep(std::move(clip), {{"builtin", name}}, key);
}
} // namespace

AudioClip::AudioClip(std::string name_, int channels, int frequency, std::vector<float> samples)
    : name(std::move(name_)), channels_(channels), frequency_(frequency),
      samples_(std::move(samples)) {
    if (channels_ < 1 || channels_ > 2) {
        throw std::invalid_argument("channels must be 1 or 2");
    }
    if (frequency_ <= 0) {
        throw std::invalid_argument("frequency must be > 0");
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("samples must hold whole frames");
    }
}

Ref<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                 std::vector<float> samples) {
    return Ref<AudioClip>(AssetCache::Current().Adopt(
        std::make_unique<AudioClip>(std::move(name), channels, frequency, std::move(samples))));
}

Ref<AudioClip> AudioClip::Load(std::string_view assetPath) {
    const std::string key = "audio:" + std::string(assetPath);
    if (auto* cached = AssetCache::Current().Find<AudioClip>(key)) {
        return Ref<AudioClip>(cached);
    }
    const std::string path = AssetPaths::Resolve(assetPath).string();
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
        throw std::runtime_error("cannot read WAV \"" + std::string(assetPath) +
                                 "\": " + SDL_GetError());
    }
    const int channels = std::min<int>(wav.channels, 2);
    SDL_AudioCVT convert;
    SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                      static_cast<Uint8>(channels), wav.freq);
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::copy(buffer, buffer + length, bytes.begin());
    SDL_FreeWAV(buffer);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        throw std::runtime_error("cannot convert WAV \"" + std::string(assetPath) +
                                 "\": " + SDL_GetError());
    }
    const int converted = convert.needed ? convert.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<std::size_t>(converted) / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    auto clip =
        std::make_unique<AudioClip>(std::string(assetPath), channels, wav.freq, std::move(samples));
    return Keep(std::move(clip), {{"asset", std::string(assetPath)}}, key);
}

Ref<AudioClip> AudioClip::Pop() {
    return Effect("pop", 0.09f, [](float t) {
        // A falling sine chirp with a quick decay.
        const float phase = 2.0f * Mathf::PI * (900.0f * t - 2500.0f * t * t);
        return 0.8f * std::sin(phase) * std::exp(-t * 45.0f);
    });
}

Ref<AudioClip> AudioClip::Shot() {
    Noise noise;
    return Effect("shot", 0.35f, [noise](float t) mutable {
        const float crack = noise.Next() * std::exp(-t * 30.0f);
        const float thump = std::sin(2.0f * Mathf::PI * 90.0f * t) * std::exp(-t * 14.0f);
        return 0.75f * crack + 0.5f * thump;
    });
}

Ref<AudioClip> AudioClip::Explosion() {
    Noise noise;
    float low = 0.0f;
    return Effect("explosion", 1.6f, [noise, low](float t) mutable {
        // Low-passed noise (a one-pole filter) over a decaying rumble.
        low += 0.06f * (noise.Next() - low);
        const float rumble = std::sin(2.0f * Mathf::PI * (55.0f - 15.0f * t) * t);
        const float envelope = std::min(t * 80.0f, 1.0f) * std::exp(-t * 2.6f);
        return envelope * (2.2f * low + 0.45f * rumble);
    });
}

Ref<AudioClip> AudioClip::Builtin(std::string_view effect) {
    if (effect == "pop") {
        return Pop();
    }
    if (effect == "shot") {
        return Shot();
    }
    if (effect == "explosion") {
        return Explosion();
    }
    return {};
}

void JsonCodec<Ref<AudioClip>>::Read(const nlohmann::json& json, Ref<AudioClip>& value,
                                     ReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    try {
        if (json.is_object() && json.contains("asset") && json["asset"].is_string()) {
            value = AudioClip::Load(json["asset"].get<std::string>());
            return;
        }
        if (json.is_object() && json.contains("builtin") && json["builtin"].is_string()) {
            value = AudioClip::Builtin(json["builtin"].get<std::string>());
            if (!value) {
                context.Error("unknown built-in sound \"" + json["builtin"].get<std::string>() +
                              "\"");
            }
            return;
        }
        context.Error("expected a sound {\"asset\": \"path.wav\"}, {\"builtin\": \"pop\"} or null");
    } catch (const std::exception& error) {
        context.Error(error.what());
    }
}

nlohmann::json JsonCodec<Ref<AudioClip>>::Write(const Ref<AudioClip>& value, WriteContext&) {
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
