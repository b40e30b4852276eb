#pragma once
// Turns a world-space menu to face away from the camera each physics step
// while its menu is open (a closed one shows nothing), so its face reads; in follow mode it also
// stays upright at a fixed offset from the object, moved as little as needed to keep its rectangle
// on the screen, so that its buttons stay reachable at the view's edges.

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"
#include "sandbox/interface/UIMenu.h"

namespace sandbox {

class FaceUI : public engine::Behaviour {
    ENGINE_COMPONENT(FaceUI, engine::Behaviour)
public:
    static constexpr engine::Vector3 kFollowOffset{1.0f, 2.0f, 0.0f}; // metres from the object

    engine::Ref<engine::Transform> TransformObject; // followed when _zeroY is set
    bool _zeroY = false;
    engine::Ref<engine::Camera> _mainCamera;         // cached when enabled
    engine::Ref<engine::Transform> _transformCamera; // cached when enabled
    engine::Ref<engine::Transform> _transform;       // cached when enabled

    void OnEnable() override;
    void FixedUpdate() override;
    // Turns the menu now, when it can (its menu calls this on opening, so it shows turned at
    // once); a missing camera or followed object is reported by the next step.
    void Face();

private:
    static constexpr int kScreenPasses = 4;

    // Shifts the menu in its depth plane until its rectangle lies on the screen.
    void KeepOnScreen();

    engine::Ref<UIMenu> menu_; // the nearest at or above, cached when enabled
};

} // namespace sandbox
