/*
 * Awake caches this object's rectangle and Update overwrites its layout from Source, one way only,
 * so local changes to the copied values last until the next Update.
 */
#include "toolkit/character/ConstraintRectUI.h"

#include "engine/scene/SceneObject.h"

#include "engine/scene/Transform.h"

namespace toolkit {

const engine::TypeInfo& ConstraintRectUI::StaticType() {
    using C = ConstraintRectUI;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "ConstraintRectUI", [](engine::TypeBuilder<C>& t) {
            t.Field("Source", &C::Source).Property("target", &C::target);
        });
    return type;
}

void ConstraintRectUI::Awake() {
    target_ = GetComponent<engine::RectTransform>();
}

void ConstraintRectUI::Update() {
    if (!Source || !target_) {
        return;
    }
    target_->SetAnchoredPosition3D(Source->anchoredPosition3D());
    target_->anchorMin = Source->anchorMin;
    target_->anchorMax = Source->anchorMax;
    target_->sizeDelta = Source->sizeDelta;
    // Local rotation, like the anchors, is relative to the parent, so under a different parent the
    // same values can give another place on screen.
    target_->transform().SetLocalRotation(Source->transform().localRotation());
}

} // namespace toolkit
