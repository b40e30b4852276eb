/*
 * Compares the particle system's state with the previous LateUpdate and fires a one-shot on the
 * change from stopped to playing, so a long effect sounds once per start.
 */
#include "engine/audio/ParticleSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& ParticleSound::StaticType() {
    static const TypeInfo& type = DefineComponent<ParticleSound, Component>(
        "ParticleSound", [](TypeBuilder<ParticleSound>& t) {
            t.Field("clip", &ParticleSound::clip)
                .Field("source", &ParticleSound::source)
                .Field("volumeScale", &ParticleSound::volumeScale);
        });
    return type;
}

void ParticleSound::Awake() {
    particles_ = GetComponent<ParticleSystem>();
    if (!source) {
        source = GetComponent<AudioSource>();
    }
}

void ParticleSound::LateUpdate() {
    const ParticleSystem* particles = particles_.get();
    const bool playing = particles != nullptr && particles->isPlaying();
    if (playing && !wasPlaying_) {
        // A missing source is passed over, but an empty clip makes PlayOneShot throw.
        if (AudioSource* audio = source.get()) {
            audio->PlayOneShot(clip, volumeScale);
        }
    }
    // Updated even when no source was there, so a source assigned in the middle of an effect waits
    // for the next start.
    wasPlaying_ = playing;
}

} // namespace engine
