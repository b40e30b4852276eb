/*
 * Each release of the pointer is timed against the previous one, and a quick pair runs
 * OnDoubleClick, which opens the panel. Open and Close need a panel and throw without one, while
 * isOpen answers false.
 */
#include "sandbox/interface/UIMenu.h"

#include <stdexcept>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/interface/FaceUI.h"

namespace sandbox {

const engine::TypeInfo& UIMenu::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<UIMenu, Behaviour>("UIMenu", [](engine::TypeBuilder<UIMenu>& t) {
            t.Field("panel", &UIMenu::panel)
                .Field("doubleClickStart", &UIMenu::doubleClickStart)
                .Property("isOpen", &UIMenu::isOpen)
                .Method("Open", &UIMenu::Open)
                .Method("Close", &UIMenu::Close);
        });
    return type;
}

engine::SceneObject& UIMenu::Panel() const {
    if (!panel) {
        throw std::logic_error("UIMenu on \"" + name() + "\" has no panel");
    }
    return panel->sceneObject();
}

void UIMenu::Open() {
    Panel().SetActive(true);
    if (auto* face = panel->GetComponentInParent<FaceUI>()) {
        face->Face();
    }
}

void UIMenu::Close() {
    Panel().SetActive(false);
}

void UIMenu::OnDoubleClick() {
    Open();
}

bool UIMenu::isOpen() const {
    // Asks for the state in the hierarchy, so a panel that is itself active under an inactive
    // parent counts as closed.
    return panel && panel->sceneObject().activeInHierarchy();
}

void UIMenu::OnMouseUp() {
    // Real time: a double tap opens the menu while the world is paused too.
    const float now = engine::Time::unscaledTime();
    // Releases at 10.0 and 10.2 open the menu. Releases at 10.0 and 10.4 do not, but 10.4 becomes
    // the new start, so one at 10.5 does.
    if (now - doubleClickStart < kDoubleTapSeconds) {
        // Keeps a third quick release from pairing with the second: at 10.3 the difference is
        // 11.3, so it starts a new pair.
        doubleClickStart = -1.0f;
        OnDoubleClick();
    } else {
        doubleClickStart = now;
    }
}

} // namespace sandbox
