/*
 * OnEnable looks up the renderer and starts a sequence that shows the current frame, waits, then
 * advances, for as long as the component is enabled and the renderer exists. The frame number is
 * kept in the component, not in the sequence, so it outlives each run.
 */
#include "toolkit/object/MaterialOffsetAnimator.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& MaterialOffsetAnimator::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<MaterialOffsetAnimator, Behaviour>(
            "MaterialOffsetAnimator", [](engine::TypeBuilder<MaterialOffsetAnimator>& t) {
                t.Field("Frames", &MaterialOffsetAnimator::Frames)
                    .Field("Framerate", &MaterialOffsetAnimator::Framerate)
                    .Field("Axis", &MaterialOffsetAnimator::Axis);
            });
    return type;
}

void MaterialOffsetAnimator::OnEnable() {
    renderer = engine::Ref<engine::Renderer>(sceneObject().GetComponent<engine::Renderer>());
    if (!renderer) {
        engine::Log::Error("MaterialOffsetAnimator on \"" + name() +
                           "\": no Renderer on the object");
        return;
    }
    StartSequence(Flip());
}

void MaterialOffsetAnimator::OnDisable() {
    // This cuts off a pending wait before currentFrame advances, so the next enable shows the same
    // frame again.
    StopAllSequences();
}

void MaterialOffsetAnimator::ShowFrame() {
    // With 5 frames, frame 2 gives 2 / 5 = 0.4. The casts matter, since an integer division would
    // give 0 for every frame.
    const float f =
        Frames > 0 ? static_cast<float>(currentFrame) / static_cast<float>(Frames) : 0.0f;
    const engine::Vector2 offset =
        Axis == OffsetAxis::X ? engine::Vector2(f, 0.0f) : engine::Vector2(0.0f, f);
    renderer->material().SetTextureOffset("_MainTex", offset);
}

engine::Sequence MaterialOffsetAnimator::Flip() {
    while (enabled() && renderer) {
        ShowFrame();
        co_await engine::WaitRealtime{Framerate};
        currentFrame = Frames > 0 ? (currentFrame + 1) % Frames : 0;
    }
}

} // namespace toolkit
