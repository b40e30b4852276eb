#pragma once
// One pointer (a finger or a mouse button) as the event system tracks it from
// press to release, handed to the pointer handlers. Positions are screen
// pixels from the bottom-left.

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

// A widget under a screen point.
struct RaycastResult {
    Ref<SceneObject> gameObject; // the graphic's object
    Graphic* graphic = nullptr;  // valid during the frame of the hit test
    Canvas* canvas = nullptr;    // the canvas unit drawing it
    Vector2 screenPosition;      // pixels
    Vector3 worldPosition;       // the hit on the graphic's plane
    float distance = 0.0f;       // along the canvas camera's ray (0 for overlays)
    int depth = 0;               // draw order within the canvas unit
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
public:
    // The mouse's pointers use these ids; fingers use their finger ids (>= 0).
    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    int pointerId = kMouseLeft;
    PointerButton button = PointerButton::Left;
    Vector2 position;              // pixels, this frame
    Vector2 delta;                 // pixels moved since the previous frame
    Vector2 pressPosition;         // pixels, where the press began
    Vector2 scrollDelta;           // mouse wheel notches this frame
    Ref<SceneObject> pointerEnter; // the object the pointer is over (the top hit)
    Ref<SceneObject> pointerPress; // the object that took the press (down or click handler)
    Ref<SceneObject> pointerDrag;  // the object that takes drags of this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true; // a drag begins past the event system's threshold
    int clickCount = 0;
    float clickTime = 0.0f; // unscaled seconds of the last click
    bool used = false;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    // Marks the event as handled (handlers may check it).
    void Use() { used = true; }
};

} // namespace engine
