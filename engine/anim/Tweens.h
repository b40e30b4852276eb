#pragma once
// Starting tweens on the current world:
//   Tweens::Scale(panel.transform(), Vector3::one(), 0.25f).SetEase(Ease::OutBack);
//   Tweens::AnchorPos(menu, {0, -400}, 0.3f).OnComplete([&] { menu.sceneObject().SetActive(false);
//   });

#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Component;
class Image;
class RectTransform;
class Transform;

class Tweens {
public:
    // Local scale of `target` to `endValue` over `duration` seconds.
    static Tween Scale(Transform& target, const Vector3& endValue, float duration);
    // Anchored position of `target` (pixels of its canvas) to `endValue`.
    static Tween AnchorPos(RectTransform& target, const Vector2& endValue, float duration);
    // Colour of `target` (alpha included) to `endValue`.
    static Tween Color(Image& target, const engine::Color& endValue, float duration);
    // A float from `from` to `to` handed to `setter` each frame; `property`
    // names what is driven on `owner` (tweens of the same one replace each other).
    static Tween Float(Component& owner, const void* property, float from, float to, float duration,
                       std::function<void(float)> setter);
    // Ends every tween of `target` without completion callbacks.
    static int Kill(Component& target);
};

} // namespace engine
