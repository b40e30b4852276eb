#pragma once
// Plays one clip, chosen at random from a sound variant, once over whatever
// the audio source on its object is playing, pitched by the global time scale
// (slow motion lowers it). At time scale 0 nothing plays: a one-shot at pitch
// 0 would never end.

#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/RecordCodec.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectOverallAudio : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectOverallAudio, engine::Behaviour)
public:
    struct SoundVariant {
        std::vector<engine::Ref<engine::AudioClip>> clips;
        int Length() const { return static_cast<int>(clips.size()); }
        static auto Members() {
            return std::tuple(engine::RecordMember("clips", &SoundVariant::clips));
        }
    };

    bool PlayOnAwake = false; // plays variant 0 when created
    std::vector<SoundVariant> SoundVariants;

    // Nothing for an index outside SoundVariants or a variant without clips.
    void PlaySound(int index);

    void Awake() override;

private:
    engine::Ref<engine::AudioSource> source;
};

} // namespace toolkit

namespace engine {
template <>
struct JsonCodec<toolkit::ObjectOverallAudio::SoundVariant>
    : RecordCodec<toolkit::ObjectOverallAudio::SoundVariant> {};
} // namespace engine
