/*
 * Makes clips of float samples from WAV files, from built-in synthesised effects or from samples a
 * caller supplies. Load and the effects first look in the current AssetCache under a key; on a
 * miss they build the clip and pass it to Keep, which describes, adopts and remembers it. A WAV
 * has its chunk layout checked before SDL decodes it and converts it to mono or stereo floats. The
 * JSON codec writes a clip as its description and reads that form back, reporting failures to the
 * context instead of throwing.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/AssetCache.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/RegularFile.h"
#include "engine/core/math/Mathf.h"

namespace engine {

namespace {
constexpr int kEffectRate = 44100;

// Deterministic white noise in [-1, 1].
class Noise {
public:
    // Steps a linear congruential generator, whose unsigned state wraps at 32 bits by design. The
    // upper 24 bits, which a float holds exactly, are scaled to 0 up to just under 2 and shifted
    // down by 1: an upper part of 8388608 gives 0.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    // The fixed start makes an effect come out the same on every run.
    std::uint32_t state_ = 12345u;
};

Ref<AudioClip> Keep(std::unique_ptr<AudioClip> clip, nlohmann::json description,
                    const std::string& key) {
    // The description is set first because Adopt takes the clip away; after that only the returned
    // reference is used.
    clip->SetDescription(std::move(description));
    AudioClip& kept = AssetCache::Current().Adopt(std::move(clip));
    AssetCache::Current().Remember(key, kept);
    return Ref<AudioClip>(kept);
}

// Builds (once) a mono effect of `seconds` from a sample function of time.
template <typename F> Ref<AudioClip> Effect(const char* name, float seconds, F&& sample) {
    const std::string key = std::string("audio:builtin:") + name;
    // The name alone decides the hit, so two effects must not share one: the second would get the
    // first one's clip.
    if (auto* cached = AssetCache::Current().Find<AudioClip>(key)) {
        return Ref<AudioClip>(cached);
    }
    // Part of a frame is cut off; 0.09 seconds give 3969 frames.
    const int frames = static_cast<int>(seconds * kEffectRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    // Asks for each sample once and in time order, which the effects that carry noise or filter
    // state rely on.
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kEffectRate;
        // Mixed parts may leave the range: the weights of the shot add up to 1.25.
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
    // A frame holds one sample per channel, so 7 samples are refused for stereo but fine for mono.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("samples must hold whole frames");
    }
}

// The clip is adopted but not remembered under a key, so two calls with the same name make two
// clips.
Ref<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                 std::vector<float> samples) {
    return Ref<AudioClip>(AssetCache::Current().Adopt(
        std::make_unique<AudioClip>(std::move(name), channels, frequency, std::move(samples))));
}

namespace {
// Goes from the last byte to the first, so the bytes 10 01 (hex) with size 2 give 0x0110, or 272.
// The indexing is unchecked, so the caller must know that the bytes from at to at + size exist.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        // The cast to unsigned char keeps bytes of 0x80 and above from turning negative and
        // setting the upper bits.
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The problem with a WAV file's chunk layout, or "". Checked before SDL reads
// it: SDL allocates what a chunk header declares, so a 48-byte file declaring a
// 4 GB data chunk would cost 4 GB; and only plain PCM and float samples, whose
// decoded size follows from the file's own, are taken.
std::string WavLayoutProblem(std::string_view bytes) {
    constexpr std::size_t kHeader = 12;
    if (bytes.size() < kHeader || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return "not a RIFF WAVE file";
    }
    // Goes on only while a whole 8-byte chunk header is left; a shorter tail is ignored.
    for (std::size_t at = kHeader; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t length = LittleEndian(bytes, at + 4, 4);
        // Subtracting from the size, which the loop condition keeps from going below zero, avoids
        // a sum that could overflow.
        if (length > bytes.size() - at - 8) {
            return "the \"" + std::string(id) + "\" chunk runs past the end of the file";
        }
        constexpr std::uint32_t kPcm = 1;
        constexpr std::uint32_t kFloat = 3;
        constexpr std::uint32_t kExtensible = 0xFFFE;
        // The format tag is the first two bytes of this chunk, and the length test makes sure they
        // belong to it.
        if (id == "fmt " && length >= 2) {
            const std::uint32_t format = LittleEndian(bytes, at + 8, 2);
            if (format != kPcm && format != kFloat && format != kExtensible) {
                return "format " + std::to_string(format) + " is not PCM or float";
            }
        }
        // RIFF chunks are padded to an even length, so a chunk of 5 bytes moves on by 8 + 5 + 1 =
        // 14.
        at += 8 + length + (length & 1u);
    }
    return "";
}
} // namespace

std::unique_ptr<AudioClip> AudioClip::DecodeWav(std::string name, std::string_view bytes) {
    // Builds the exception and leaves the throw to the caller. It holds name by reference, so name
    // may be moved only after the last use of fail, in the final return.
    const auto fail = [&name](const std::string& what) {
        return std::runtime_error("cannot read WAV \"" + name + "\": " + what);
    };
    if (const std::string problem = WavLayoutProblem(bytes); !problem.empty()) {
        throw fail(problem);
    }
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 tells SDL to close the stream whether or not the load succeeds, so it is not closed
    // here.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &wav, &buffer, &length)) {
        throw fail(SDL_GetError());
    }
    // From here on the SDL buffer is freed on every way out, the throws below included.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (!buffer || length == 0 || wav.channels == 0 || wav.freq <= 0) {
        throw fail("no samples");
    }
    // Mono stays mono, while more than two channels, such as 6, are converted down to 2, the most
    // the constructor accepts.
    const int channels = std::min<int>(wav.channels, 2);
    SDL_AudioCVT convert;
    // The rate is the same on both sides, so only the sample format and the channels change. A
    // negative result is a failure; 0 means no conversion is needed.
    if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        throw fail(SDL_GetError());
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, which
    // len_mult gives: 8-bit samples grow fourfold as floats.
    std::vector<Uint8> converted(static_cast<std::size_t>(length) *
                                 static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(converted.data(), buffer, length);
    convert.buf = converted.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        throw fail(SDL_GetError());
    }
    // The converted length is set by SDL_ConvertAudio, so without a conversion the original length
    // counts.
    const auto size = static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len);
    if (size > converted.size()) {
        throw fail("the format conversion overran its buffer");
    }
    // The division drops an incomplete float and the resize an incomplete frame, so 7 stereo
    // samples become 6; the constructor would refuse the odd one.
    std::vector<float> samples(size / sizeof(float));
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    if (samples.empty()) {
        throw fail("no samples");
    }
    std::memcpy(samples.data(), converted.data(), samples.size() * sizeof(float));
    // A float WAV can carry NaN or infinity in its data, and these pass through the conversion
    // steps unnoticed.
    if (!std::all_of(samples.begin(), samples.end(), [](float v) { return std::isfinite(v); })) {
        throw fail("a sample is not a finite number");
    }
    return std::make_unique<AudioClip>(std::move(name), channels, wav.freq, std::move(samples));
}

// The key is the path as given, so the path is resolved and the file read only on a miss.
Ref<AudioClip> AudioClip::Load(std::string_view assetPath) {
    const std::string key = "audio:" + std::string(assetPath);
    if (auto* cached = AssetCache::Current().Find<AudioClip>(key)) {
        return Ref<AudioClip>(cached);
    }
    const std::string name(assetPath);
    const std::string bytes = ReadRegularFile(AssetPaths::Resolve(assetPath), name, kBinaryFileCap);
    return Keep(DecodeWav(name, bytes), {{"asset", name}}, key);
}

Ref<AudioClip> AudioClip::Pop() {
    // The pitch is the slope of the phase, 900 - 5000 t, so it falls from 900 Hz to 450 Hz at the
    // end, 0.09 seconds in.
    return Effect("pop", 0.09f, [](float t) {
        // A falling sine chirp with a quick decay.
        const float phase = 2.0f * Mathf::PI * (900.0f * t - 2500.0f * t * t);
        return 0.8f * std::sin(phase) * std::exp(-t * 45.0f);
    });
}

Ref<AudioClip> AudioClip::Shot() {
    Noise noise;
    // The function owns a copy of the noise and must be mutable to advance it. The noise part dies
    // away faster than the 90 Hz tone, which is left as the tail.
    return Effect("shot", 0.35f, [noise](float t) mutable {
        const float crack = noise.Next() * std::exp(-t * 30.0f);
        const float thump = std::sin(2.0f * Mathf::PI * 90.0f * t) * std::exp(-t * 14.0f);
        return 0.75f * crack + 0.5f * thump;
    });
}

Ref<AudioClip> AudioClip::Explosion() {
    Noise noise;
    float low = 0.0f;
    // The filter value is carried from sample to sample, moving 6 percent of the way to the new
    // noise each time. The rumble's pitch, 55 - 30 t, sinks from 55 Hz to 7 Hz over 1.6 seconds,
    // and the envelope rises to full within 0.0125 seconds before the decay takes over, which
    // avoids a click at the start.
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
    // An unknown name gives an empty Ref and no exception; the JSON codec turns it into an error.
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
        // Reached by any other shape, including an "asset" or "builtin" that is not a string.
        context.Error("expected a sound {\"asset\": \"path.wav\"}, {\"builtin\": \"pop\"} or null");
    } catch (const std::exception& error) {
        context.Error(error.what());
    }
}

// An empty Ref is written as null, which Read turns back into an empty Ref.
nlohmann::json JsonCodec<Ref<AudioClip>>::Write(const Ref<AudioClip>& value, WriteContext&) {
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
