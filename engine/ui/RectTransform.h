#pragma once
// The rectangle of an interface element, laid out inside its parent's
// rectangle. Units are canvas units (screen pixels divided by the canvas's
// scale factor). The anchors are fractions of the parent rectangle; the
// element's size is the anchors' span plus sizeDelta; anchoredPosition goes
// from the anchor point (the anchors' box at the pivot's fraction) to the pivot.
//
// The object's Transform stays the truth for rotation and scale; its local
// position is written from the anchors (only when it differs) whenever the
// layout is synchronised: after LateUpdate for the canvases where something
// it reads changed, and before any query of world corners or screen
// rectangles. Inactive elements catch up when they become active.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/LiveList.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    Vector2 anchorMin{0.5f, 0.5f}; // fractions of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};         // fraction of this rectangle
    Vector2 anchoredPosition;          // canvas units, anchor point to pivot
    Vector2 sizeDelta{100.0f, 100.0f}; // canvas units added to the anchors' span

    // Anchored position with the local z of the transform.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);

    // This rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // The parent's RectTransform (nullptr at the top of an interface tree).
    RectTransform* parentRect() const;

    // Writes the local position of this and every RectTransform above it.
    void SyncLayoutUpward();
    // Writes the local positions of this subtree (parents before children).
    void SyncLayoutDownward();

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // The screen rectangle (pixels from the bottom-left) bounding the corners:
    // as they are for overlay canvases, through the canvas camera otherwise.
    Rect GetScreenRect();
    // Convenience: fills every anchor to the parent (stretch) with no margins.
    void StretchToParent();

    // Every active and enabled RectTransform of `scene`, in order of enabling.
    static const std::vector<RectTransform*>& live(const Scene& scene);
    // Whether what the layout reads (the fields above, the parent, a laid-out
    // position written by someone else) differs from the last MarkLaidOut.
    bool LayoutChanged() const;
    void MarkLaidOut();
    // LayoutChanged reads true until the next MarkLaidOut.
    void InvalidateLayout() { laidOut_.reset(); }

    // Joins live() with its layout to be done again.
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the last layout saw.
    struct LayoutRecord {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        const Transform* parent = nullptr;
        bool placed = false;   // inside a parent rectangle: the layout owns the position
        Vector3 localPosition; // as the layout left it, when placed
        bool operator==(const LayoutRecord&) const = default;
    };

    // Where the anchors put this element inside `area`, its parent's rect().
    Vector3 LayoutLocalPosition(const Rect& area) const;
    LayoutRecord Record(bool placed) const;

    std::optional<LayoutRecord> laidOut_;
    LiveSlot<RectTransform> liveSlot_; // place in live()
};

} // namespace engine
