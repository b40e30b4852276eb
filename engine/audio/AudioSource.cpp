/*
 * Turns the component's fields and calls into mixer voices, of which it keeps only the ids. The
 * main sound is voice_, with 0 for none, and oneShots_ remembers the overlapping ones so that
 * StopAll can silence them too. LateUpdate sends the current fields to the main voice, while
 * one-shots keep the gain and pitch they started with. Every start is also recorded in the
 * AudioSystem.
 */
#include "engine/audio/AudioSource.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

const TypeInfo& AudioSource::StaticType() {
    static const TypeInfo& type =
        DefineComponent<AudioSource, Component>("AudioSource", [](TypeBuilder<AudioSource>& t) {
            t.Field("clip", &AudioSource::clip)
                .Field("volume", &AudioSource::volume)
                .Field("pitch", &AudioSource::pitch)
                .Field("loop", &AudioSource::loop)
                .Field("mute", &AudioSource::mute)
                .Field("playOnAwake", &AudioSource::playOnAwake)
                .Method("Play", &AudioSource::Play)
                .Method("Stop", &AudioSource::Stop);
        });
    return type;
}

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Current();
    // Stopping first makes a repeated Play restart the sound instead of layering it, and silences
    // the old one even when the checks below start nothing.
    audio.mixer().Stop(voice_);
    voice_ = 0;
    const AudioClip* sound = clip.get();
    if (!sound || !isActiveAndEnabled()) {
        return;
    }
    voice_ = audio.mixer().Start(*sound, {gain(), pitch, loop});
    // Records the volume field, not the gain, so a muted source still shows the volume it was set
    // to.
    audio.Record({sound->name, name(), volume, pitch, false, 0, 0.0f});
}

void AudioSource::Stop() {
    AudioSystem::Current().mixer().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    // An empty clip throws even on a disabled source, as this check comes first; Play returns
    // quietly instead.
    const AudioClip* sound = oneShot.get();
    if (!sound) {
        throw std::invalid_argument("PlayOneShot on \"" + name() + "\": clip is empty");
    }
    if (!isActiveAndEnabled()) {
        return;
    }
    AudioSystem& audio = AudioSystem::Current();
    // Ids of finished one-shots are dropped here, or the list would grow with every shot until
    // StopAll.
    std::erase_if(oneShots_, [&](std::uint64_t v) { return !audio.mixer().IsPlaying(v); });
    oneShots_.push_back(audio.mixer().Start(*sound, {gain() * volumeScale, pitch, false}));
    audio.Record({sound->name, name(), volume * volumeScale, pitch, true, 0, 0.0f});
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && AudioSystem::Current().mixer().IsPlaying(voice_);
}

float AudioSource::time() const {
    return voice_ ? AudioSystem::Current().mixer().Time(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::LateUpdate() {
    // voice_ keeps its id after the sound runs out; the mixer then finds no such voice and ignores
    // the settings.
    if (voice_ != 0) {
        AudioSystem::Current().mixer().SetSettings(voice_, {gain(), pitch, loop});
    }
}

void AudioSource::StopAll() {
    AudioMixer& mixer = AudioSystem::Current().mixer();
    mixer.Stop(voice_);
    voice_ = 0;
    for (std::uint64_t v : oneShots_) {
        mixer.Stop(v);
    }
    oneShots_.clear();
}

void AudioSource::OnDisable() {
    StopAll();
}
// Running after OnDisable does no harm, since StopAll leaves no ids behind.
void AudioSource::OnDestroy() {
    StopAll();
}

} // namespace engine
