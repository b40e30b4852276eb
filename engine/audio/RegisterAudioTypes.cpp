/*
 * Calls each StaticType for its side effect: the first call runs DefineComponent.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ParticleSound.h"

namespace engine {

void RegisterAudioTypes() {
    (void)AudioSource::StaticType();
    (void)ParticleSound::StaticType();
}

} // namespace engine
