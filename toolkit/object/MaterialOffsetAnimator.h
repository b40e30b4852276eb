#pragma once
// Flip-book animation: steps the texture offset ("_MainTex") of its renderer's
// own material through a strip of Frames frames, one every Framerate seconds
// of real time (whatever the time scale). Disabling stops the stepping and
// keeps the frame, so the strip resumes where it stopped. With Frames <= 0 the
// offset stays 0; a Framerate <= 0 still shows each frame for one frame.

#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class MaterialOffsetAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(MaterialOffsetAnimator, engine::Behaviour)
public:
    enum class OffsetAxis { X = 0, Y = 1 };

    int Frames = 5;         // frames in the strip
    float Framerate = 0.1f; // real seconds per frame
    OffsetAxis Axis = OffsetAxis::Y;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Flip();
    void ShowFrame();

    engine::Ref<engine::Renderer> renderer;
    int currentFrame = 0;
};

} // namespace toolkit

template <> struct engine::EnumMembers<toolkit::MaterialOffsetAnimator::OffsetAxis> {
    static constexpr EnumMember<toolkit::MaterialOffsetAnimator::OffsetAxis> list[] = {
        {"X", toolkit::MaterialOffsetAnimator::OffsetAxis::X},
        {"Y", toolkit::MaterialOffsetAnimator::OffsetAxis::Y}};
};
