/*
 * Each starter wraps an interpolation in a lambda and hands it to the current world's TweenSystem,
 * keyed by component and property address. Scale, AnchorPos and Color read the start value at the
 * call and capture a raw pointer to the component, relying on the system to check the target
 * before it calls the lambda.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/TweenSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// One address per tweened property: tweens of the same one replace each other.
constexpr char kScale = 0;
constexpr char kAnchorPos = 0;
constexpr char kColor = 0;
} // namespace

Tween Tweens::Scale(Transform& target, const Vector3& endValue, float duration) {
    const Vector3 from = target.localScale();
    Transform* t = &target;
    return TweenSystem::Current().Start(target, &kScale, duration, [t, from, endValue](float p) {
        // Unclamped because a curve such as Ease::OutBack overshoots: from 1 to 2, progress 1.1
        // gives 2.1.
        t->SetLocalScale(Vector3::LerpUnclamped(from, endValue, p));
    });
}

Tween Tweens::AnchorPos(RectTransform& target, const Vector2& endValue, float duration) {
    const Vector2 from = target.anchoredPosition;
    RectTransform* t = &target;
    return TweenSystem::Current().Start(
        target, &kAnchorPos, duration, [t, from, endValue](float p) {
            t->anchoredPosition = Vector2::LerpUnclamped(from, endValue, p);
        });
}

Tween Tweens::Color(Image& target, const engine::Color& endValue, float duration) {
    const engine::Color from = target.color;
    Image* t = &target;
    return TweenSystem::Current().Start(target, &kColor, duration, [t, from, endValue](float p) {
        t->color = engine::Color::LerpUnclamped(from, endValue, p);
    });
}

// Only `owner` is checked before the setter runs, so anything else the setter captures must live
// at least as long.
Tween Tweens::Float(Component& owner, const void* property, float from, float to, float duration,
                    std::function<void(float)> setter) {
    return TweenSystem::Current().Start(owner, property, duration,
                                        [from, to, setter = std::move(setter)](float p) {
                                            setter(Mathf::LerpUnclamped(from, to, p));
                                        });
}

// Matches this one component; tweens on other components of the same object go on.
int Tweens::Kill(Component& target) {
    return TweenSystem::Current().KillAll(target);
}

} // namespace engine
