/*
 * Computes interface rectangles from anchors and writes the resulting local positions into the
 * Transforms. Sizes are never cached: rect() derives them from the parents on each call, while
 * positions are stored and must be synchronised before world-space reads. SyncLayoutUpward does
 * this for one element and its ancestors, SyncLayoutDownward for a subtree, both through
 * LayoutLocalPosition. The record kept by MarkLaidOut lets LayoutChanged tell whether an element's
 * own inputs have moved since.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLookup.h"

namespace engine {

const TypeInfo& RectTransform::StaticType() {
    static const TypeInfo& type = DefineComponent<RectTransform, Component>(
        "RectTransform", [](TypeBuilder<RectTransform>& t) {
            t.Field("anchorMin", &RectTransform::anchorMin)
                .Field("anchorMax", &RectTransform::anchorMax)
                .Field("pivot", &RectTransform::pivot)
                .Field("anchoredPosition", &RectTransform::anchoredPosition)
                .Field("sizeDelta", &RectTransform::sizeDelta)
                .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D,
                          &RectTransform::SetAnchoredPosition3D);
        });
    return type;
}

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition.x, anchoredPosition.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    anchoredPosition = Vector2(position.x, position.y);
    const Vector3 local = transform().localPosition();
    if (local.z != position.z) {
        transform().SetLocalPosition(Vector3(local.x, local.y, position.z));
    }
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? FindUiComponent<RectTransform>(parent->sceneObject()) : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRect();
    // Without a parent rectangle the anchors span nothing and the size is sizeDelta alone. In a
    // parent 800 wide, anchors 0 to 1 with sizeDelta -40 give 760, running from -380 to 380 at
    // pivot 0.5.
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero();
    const Vector2 size = Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vector3 RectTransform::LayoutLocalPosition(const Rect& area) const {
    const Vector2 low = area.min() + Vector2::Scale(anchorMin, area.size());
    const Vector2 high = area.min() + Vector2::Scale(anchorMax, area.size());
    // For an area from -400 to 400, anchors 0 to 1 and pivot 0.25, the anchor point is -200; an
    // anchoredPosition of 10 puts the pivot at -190.
    const Vector2 anchorPoint = low + Vector2::Scale(high - low, pivot);
    const Vector2 position = anchorPoint + anchoredPosition;
    return {position.x, position.y, transform().localPosition().z};
}

void RectTransform::SyncLayoutUpward() {
    std::vector<RectTransform*> chain;
    for (RectTransform* at = this; at; at = at->parentRect()) {
        chain.push_back(at);
    }
    // The chain was gathered from this element up; reversed, it starts at the topmost rectangle.
    std::reverse(chain.begin(), chain.end());
    // The canvas at the top is fitted first because the rectangles below take their sizes from it.
    if (Canvas* canvas = FindUiComponent<Canvas>(chain.front()->sceneObject())) {
        canvas->FitRootToScreen();
    }
    // Starts at 1 because the topmost element has no parent rectangle to be placed in.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Vector3 local = chain[i]->LayoutLocalPosition(chain[i - 1]->rect());
        if (local != chain[i]->transform().localPosition()) {
            chain[i]->transform().SetLocalPosition(local);
        }
    }
}

void RectTransform::SyncLayoutDownward() {
    const Rect area = rect();
    for (Transform* child : transform().children()) {
        // A child without a RectTransform is skipped together with everything below it, matching
        // parentRect, which looks only at the direct parent.
        if (auto* childRect = FindUiComponent<RectTransform>(child->sceneObject())) {
            const Vector3 local = childRect->LayoutLocalPosition(area);
            if (local != child->localPosition()) {
                child->SetLocalPosition(local);
            }
            childRect->SyncLayoutDownward();
        }
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // The corners go through the Transform, so pending anchor changes on this element or above
    // must be written first.
    SyncLayoutUpward();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f)),
            t.TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f)),
            t.TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f)),
            t.TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f))};
}

Rect RectTransform::GetScreenRect() {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    // The infinite starting values let the first corner set both bounds. All four corners are
    // needed, since a rotated rectangle can have its extremes at any of them.
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : corners) {
        const Vector2 screen =
            canvas ? canvas->WorldToScreenPoint(corner) : Vector2(corner.x, corner.y);
        low = Vector2::Min(low, screen);
        high = Vector2::Max(high, screen);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    anchoredPosition = Vector2::zero();
    sizeDelta = Vector2::zero();
}

const std::vector<RectTransform*>& RectTransform::live(const Scene& scene) {
    return scene.live<RectTransform>().items();
}

RectTransform::LayoutRecord RectTransform::Record(bool placed) const {
    const Transform& t = transform();
    // The position counts only when the layout owns it. Otherwise zero is stored, so moving an
    // element without a parent rectangle does not read as a layout change.
    return LayoutRecord{
        anchorMin, anchorMax,  pivot,  anchoredPosition,
        sizeDelta, t.parent(), placed, placed ? t.localPosition() : Vector3::zero()};
}

bool RectTransform::LayoutChanged() const {
    // Whether it sits in a parent rectangle changes only when a RectTransform
    // above comes or goes, which shows in that one's record: the last answer
    // is reused and the check needs no lookup.
    return !laidOut_ || Record(laidOut_->placed) != *laidOut_;
}

void RectTransform::MarkLaidOut() {
    laidOut_ = Record(parentRect() != nullptr);
}

void RectTransform::OnEnable() {
    // Changes made while disabled may have gone unseen, so the old record is dropped and the
    // layout is done again.
    InvalidateLayout();
    scene().live<RectTransform>().Join(*this, liveSlot_);
}

void RectTransform::OnDisable() {
    liveSlot_.Leave();
}

} // namespace engine
