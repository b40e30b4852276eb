#pragma once
// Gives a particle effect its sound: whenever the particle system on the same
// object starts playing (played by code, or on enable), the audio source
// plays `clip` once over whatever it is playing. Effects that are played by
// code rather than spawned need this, as their sources never wake with them.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioSource;
class ParticleSystem;

class ParticleSound final : public Component {
    ENGINE_COMPONENT(ParticleSound, Component)
public:
    Ref<AudioClip> clip;
    Ref<AudioSource> source; // the same object's when empty
    float volumeScale = 1.0f;

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<ParticleSystem> particles_;
    bool wasPlaying_ = false;
};

} // namespace engine
