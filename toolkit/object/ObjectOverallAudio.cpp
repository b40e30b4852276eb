/*
 * PlaySound does all the playing; Awake calls it for variant 0 and it is also registered under its
 * name. Awake has to fetch the source before that call, because PlaySound returns at once without
 * one.
 */
#include "toolkit/object/ObjectOverallAudio.h"

#include "engine/core/Log.h"
#include "engine/core/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectOverallAudio::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectOverallAudio, Behaviour>(
        "ObjectOverallAudio", [](engine::TypeBuilder<ObjectOverallAudio>& t) {
            t.Field("PlayOnAwake", &ObjectOverallAudio::PlayOnAwake)
                .Field("SoundVariants", &ObjectOverallAudio::SoundVariants)
                .Method("PlaySound", &ObjectOverallAudio::PlaySound);
        });
    return type;
}

void ObjectOverallAudio::Awake() {
    source = engine::Ref<engine::AudioSource>(sceneObject().GetComponent<engine::AudioSource>());
    if (!source) {
        engine::Log::Error("ObjectOverallAudio on \"" + name() +
                           "\": no AudioSource on the object");
    }
    if (PlayOnAwake && !SoundVariants.empty()) {
        PlaySound(0);
    }
}

void ObjectOverallAudio::PlaySound(int index) {
    engine::AudioSource* target = source.get();
    if (!target || index < 0 || index >= static_cast<int>(SoundVariants.size())) {
        return;
    }
    const SoundVariant& variant = SoundVariants[static_cast<std::size_t>(index)];
    const float scale = engine::Time::timeScale();
    // Written as a negated test so that a NaN scale is refused as well. The empty test keeps the
    // random draw below from having no clip to choose.
    if (variant.clips.empty() || !(scale > 0.0f)) {
        return;
    }
    // The pitch is set on the source and stays there after the call; a later change of time scale
    // is picked up only by the next PlaySound.
    target->pitch = scale;
    target->PlayOneShot(
        variant.clips[static_cast<std::size_t>(engine::Random::Range(0, variant.Length()))]);
}

} // namespace toolkit
