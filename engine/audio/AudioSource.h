#pragma once
// Plays clips on its object: one main sound (Play, Stop, isPlaying; it may
// loop) and any number of one-shots that overlap it and each other. Volume
// and pitch changes reach the main sound while it plays. A source plays its
// clip when it is enabled if asked to; disabling or destroying it silences
// everything it started.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource, Component)
public:
    Ref<AudioClip> clip;
    float volume = 1.0f; // linear gain, 0..1
    float pitch = 1.0f;  // playback rate (1 = as recorded)
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    // Plays `oneShot` once at volume * volumeScale over whatever is playing.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Whether the main sound is playing.
    bool isPlaying() const;
    // Seconds into the main sound's clip.
    float time() const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float gain() const { return mute ? 0.0f : volume; }
    void StopAll();

    std::uint64_t voice_ = 0;
    std::vector<std::uint64_t> oneShots_;
};

} // namespace engine
