#pragma once
// Makes its rectangle follow another: each frame while Source is set, the source's anchored 3D
// position, anchors, size delta and local rotation are copied onto this object's rectangle.

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace toolkit {

class ConstraintRectUI : public engine::Behaviour {
    ENGINE_COMPONENT(ConstraintRectUI, engine::Behaviour)
public:
    engine::Ref<engine::RectTransform> Source;

    // This object's own rectangle, found at creation.
    engine::Ref<engine::RectTransform> target() const { return target_; }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> target_;
};

} // namespace toolkit
