/*
 * Keeps a list of sounding voices, each a fractional read position in a clip, and sums them into
 * stereo output. Time passes in two ways, Mix for a device and Advance without one; both step
 * positions through Move and drop the voices it reports as ended. An id can outlive its voice:
 * calls made with it then match nothing and change nothing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

std::uint64_t AudioMixer::Start(const AudioClip& clip, const VoiceSettings& settings,
                                float startSeconds) {
    std::lock_guard guard(lock_);
    double frame = std::max(0.0, static_cast<double>(startSeconds) * clip.frequency());
    // A backwards voice given no start position begins on the last frame, 99 of 100 for example;
    // from frame 0 its first step would fall below zero and end it.
    if (settings.pitch < 0.0f && startSeconds <= 0.0f) {
        frame = clip.frameCount() - 1;
    }
    voices_.push_back(Voice{nextId_, &clip, settings, frame});
    return nextId_++;
}

void AudioMixer::Stop(std::uint64_t voice) {
    std::lock_guard guard(lock_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsPlaying(std::uint64_t voice) const {
    std::lock_guard guard(lock_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

float AudioMixer::Time(std::uint64_t voice) const {
    std::lock_guard guard(lock_);
    for (const Voice& v : voices_) {
        if (v.id == voice) {
            return static_cast<float>(v.frame / v.clip->frequency());
        }
    }
    return 0.0f;
}

void AudioMixer::SetSettings(std::uint64_t voice, const VoiceSettings& settings) {
    std::lock_guard guard(lock_);
    for (Voice& v : voices_) {
        if (v.id == voice) {
            v.settings = settings;
        }
    }
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard guard(lock_);
    return voices_.size();
}

// Takes no lock, because Mix and Advance call it while holding lock_, which is not recursive.
bool AudioMixer::Move(Voice& voice, double frames) {
    const double count = voice.clip->frameCount();
    voice.frame += frames;
    if (voice.frame >= 0.0 && voice.frame < count) {
        return true;
    }
    if (!voice.settings.loop || count <= 0.0) {
        return false;
    }
    // fmod keeps the sign of the position, so a backwards voice needs the length added: with 100
    // frames, 250 wraps to 50, and -30 stays -30 and becomes 70.
    voice.frame = std::fmod(voice.frame, count);
    if (voice.frame < 0.0) {
        voice.frame += count;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames, int rate) {
    // Cleared before the rate check, so that a held mix gives silence instead of old buffer
    // contents.
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard guard(lock_);
    if (rate_ == 0.0f) {
        return;
    }
    for (Voice& voice : voices_) {
        const AudioClip& clip = *voice.clip;
        const std::vector<float>& samples = clip.samples();
        const int channels = clip.channels();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 and rate 1 steps 0.5 into a
        // 44100 Hz mix. The fraction is dropped when reading, so each clip frame is then heard
        // twice.
        const double step =
            static_cast<double>(voice.settings.pitch * rate_) * clip.frequency() / rate;
        bool sounding = true;
        for (int i = 0; i < frames && sounding; ++i) {
            const auto at =
                static_cast<std::size_t>(voice.frame) * static_cast<std::size_t>(channels);
            const float left = samples[at];
            const float right = channels == 2 ? samples[at + 1] : left;
            out[2 * i] += left * voice.settings.volume;
            out[2 * i + 1] += right * voice.settings.volume;
            sounding = Move(voice, step);
        }
        // A voice that ended forwards sits past the clip's end, so its position is replaced by -1,
        // the mark that the erase below looks for.
        voice.frame = sounding ? voice.frame : -1.0;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.frame < 0.0; });
}

// Uses the same scaling as Mix: 0.5 s at rate 1 and pitch 2 moves a 44100 Hz clip by 44100 frames.
void AudioMixer::Advance(double seconds) {
    std::lock_guard guard(lock_);
    const double scaled = seconds * static_cast<double>(rate_);
    std::erase_if(voices_, [scaled](Voice& v) {
        return !Move(v, scaled * v.settings.pitch * v.clip->frequency());
    });
}

void AudioMixer::SetRate(float rate) {
    std::lock_guard guard(lock_);
    rate_ = rate;
}

float AudioMixer::rate() const {
    std::lock_guard guard(lock_);
    return rate_;
}

} // namespace engine
