#pragma once
// The voices that are sounding and their mix. Each voice plays one clip from
// a position at a rate (pitch), with a volume, once or looping. The game adds
// and stops voices on the main thread while an audio device may pull the mix
// on its own thread, so every call takes the mixer's lock. Clips live for the
// process, so a voice may keep a plain pointer to its clip.

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

class AudioMixer {
public:
    struct VoiceSettings {
        float volume = 1.0f; // linear gain
        float pitch = 1.0f;  // playback rate; negative plays backwards from the end
        bool loop = false;
    };

    // Starts `clip` from `startSeconds`; returns the voice's id (never 0).
    std::uint64_t Start(const AudioClip& clip, const VoiceSettings& settings,
                        float startSeconds = 0.0f);
    void Stop(std::uint64_t voice);
    bool IsPlaying(std::uint64_t voice) const;
    // Seconds into the clip of a sounding voice (0 once it has ended).
    float Time(std::uint64_t voice) const;
    void SetSettings(std::uint64_t voice, const VoiceSettings& settings);
    std::size_t voiceCount() const;

    // Adds `frames` frames of every voice at `rate` Hz into `out` (stereo,
    // interleaved, cleared first) and moves the voices on.
    void Mix(float* out, int frames, int rate);
    // Moves the voices on by `seconds` without producing sound (no device).
    void Advance(double seconds);
    // Plays every voice `rate` times its own pitch (the world's time scale, so
    // slow motion sounds low); at 0 the voices hold where they are, silent.
    void SetRate(float rate);
    float rate() const;

private:
    struct Voice {
        std::uint64_t id;
        const AudioClip* clip; // clips live for the process
        VoiceSettings settings;
        double frame; // position in clip frames
    };
    // Moves `voice` by `frames` clip frames; false once it has ended.
    static bool Move(Voice& voice, double frames);

    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    std::uint64_t nextId_ = 1;
    float rate_ = 1.0f;
};

} // namespace engine
