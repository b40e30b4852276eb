#pragma once
// Opens an object's world-space menu panel on a double tap on the object's
// collider (two releases less than kDoubleTapSeconds of game time apart).

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace sandbox {

class UIMenu : public engine::Behaviour {
    ENGINE_COMPONENT(UIMenu, engine::Behaviour)
public:
    static constexpr float kDoubleTapSeconds = 0.3f;

    engine::Ref<engine::RectTransform> panel; // shown and hidden
    float doubleClickStart = 0.0f; // game seconds of the last single tap; -1 after a pair

    void Open();
    void Close();
    void OnDoubleClick();
    bool isOpen() const;

    void OnMouseUp() override;

private:
    engine::SceneObject& Panel() const;
};

} // namespace sandbox
