/*
 * Slides a rect sideways by tweening its anchored position. Open and Close set only the target x
 * and take y from startPosition, so the row stays at its height. Both tweens run unscaled and
 * therefore still play while the time scale is 0.
 */
#include "sandbox/interface/UIPanelToggleMover.h"

#include "engine/anim/Tweens.h"
#include "sandbox/world/Required.h"

namespace sandbox {

const engine::TypeInfo& UIPanelToggleMover::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<UIPanelToggleMover, Behaviour>(
        "UIPanelToggleMover", [](engine::TypeBuilder<UIPanelToggleMover>& t) {
            t.Field("startPosition", &UIPanelToggleMover::startPosition)
                .Field("rectTransform", &UIPanelToggleMover::rectTransform)
                .Method("Open", &UIPanelToggleMover::Open)
                .Method("Close", &UIPanelToggleMover::Close);
        });
    return type;
}

void UIPanelToggleMover::Open() {
    engine::Tweens::AnchorPos(Required(rectTransform, *this, "rectTransform"),
                              engine::Vector2(kOpenX, startPosition.y), kOpenSeconds)
        .SetUnscaled();
}

// Closing goes to x = 0, not to startPosition.x, so the rect must be laid out with 0 as its closed
// position.
void UIPanelToggleMover::Close() {
    engine::Tweens::AnchorPos(Required(rectTransform, *this, "rectTransform"),
                              engine::Vector2(0.0f, startPosition.y), kCloseSeconds)
        .SetUnscaled();
}

} // namespace sandbox
