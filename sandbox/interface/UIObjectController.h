#pragma once
// The prop menu's buttons: flip, freeze/unfreeze (its label follows the
// result) and delete. Handlers are added on every enable and removed only by
// delete, so this belongs on a part of the template that is enabled once.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sandbox/world/ObjectController.h"

namespace sandbox {

class UIObjectController : public engine::Behaviour {
    ENGINE_COMPONENT(UIObjectController, engine::Behaviour)
public:
    static constexpr const char* FREEZE = "Freeze";
    static constexpr const char* UNFREEZE = "Unfreeze";

    engine::Ref<engine::Button> buttonFleep;
    engine::Ref<engine::Button> buttonFreeze;
    engine::Ref<engine::Button> buttonDelete;
    engine::Ref<engine::Text> textButtonFreeze;
    engine::Ref<ObjectController> _objectController; // set in the template

    void Initialize();
    void OnButtonFreeze();
    void UpdateButtonFreezeState(bool state);
    void OnFleep();
    void OnDelete();
    void RemoveListeners();
    // The freeze button's label, for the state dump ("" without a label).
    std::string freezeLabel() const;

    void OnEnable() override;

private:
    ObjectController& Controller() const;

    struct Handler {
        engine::Ref<engine::Button> button;
        int key;
    };
    std::vector<Handler> handlers_;
};

} // namespace sandbox
