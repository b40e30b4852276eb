#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    (void)AudioSource::StaticType();
}

} // namespace engine
