/*
 * Stores each pose relative to the parent and works out world values on demand. Setters write the
 * local fields and mark the subtree as moved; the world matrix is rebuilt only when something
 * reads it, and that read lifts the marks on the way up so that the next move walks down again.
 * World-space setters first convert into the parent's space. Reparenting and reordering edit the
 * child or root lists and, outside construction, may queue notifications with the scene.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& Transform::StaticType() {
    // Properties only: files store the pose in the object's "transform" member.
    static const TypeInfo& type =
        DefineComponent<Transform, Component>("Transform", [](TypeBuilder<Transform>& t) {
            t.Property("position", &Transform::position, &Transform::SetPosition)
                .Property("rotation", &Transform::rotation, &Transform::SetRotation)
                .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
                .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
                .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
                .Property("localEulerAngles", &Transform::localEulerAngles,
                          &Transform::SetLocalEulerAngles)
                .Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
        });
    return type;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " out of range");
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_) {
        top = top->parent_;
    }
    return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("SetParent: \"" + sceneObject().name() +
                                    "\" cannot become a child of its own descendant");
    }
    if (parent && &parent->scene() != &scene()) {
        throw std::invalid_argument("SetParent: the parent belongs to another scene");
    }
    // Read while the old parent is still linked, since all three depend on the parent chain. The
    // checks above come first, so a refused parent leaves the hierarchy untouched.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene& owner = scene();
    Transform* oldParent = parent_;

    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        owner.AttachRoot(*this);
    }
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // On each axis, a world scale of 6 under a parent scale of 2 gives local 3. A parent scale
        // of 0 cannot be divided out, so the world value is kept as the local one.
        auto divide = [](float a, float b) {
            return b != 0.0f ? a / b : a;
        };
        localScale_ =
            Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                    divide(worldScale.z, parentScale.z));
    }
    // Needed even when the local pose is unchanged, because the new parent alters the world pose.
    // It also keeps the marks consistent when the new parent is already marked.
    MarkMoved();
    if (!owner.constructing()) {
        owner.QueueParentChanged(*this);
        if (oldParent) {
            owner.QueueChildrenChanged(*oldParent);
        }
        if (parent) {
            owner.QueueChildrenChanged(*parent);
        }
    }
    // Last, since it may run hooks, which then see the new links and pose.
    sceneObject().UpdateActiveInHierarchy();
}

// Leaves the transform in neither a child list nor the root list, so the caller must attach it
// again. A null parent_ means a root here, so SetParent calls this before storing the new parent.
void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        scene().DetachRoot(*this);
    }
}

// Takes the first match at each level and never goes back: if two children are called Arm and only
// the second has a Hand, "Arm/Hand" gives nullptr. An empty path gives nullptr too, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->sceneObject().name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = parent_ ? parent_->children_ : scene().roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        Scene& owner = scene();
        owner.DetachRoot(*this);
        owner.AttachRoot(*this, index);
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The range is taken after the removal: of four siblings three remain, so an index of 9
    // becomes 3, the end, and a negative one becomes 0.
    const auto clamped =
        std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    if (!scene().constructing()) {
        scene().QueueChildrenChanged(*parent_);
    }
}

void Transform::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene().roots();
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkMoved();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation.normalized();
    MarkMoved();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkMoved();
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    // Multiplied axis by axis, so this leaves out the skew that a rotated child under an unevenly
    // scaled parent has in its matrix.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::LocalPositionOf(const Vector3& position) const {
    return parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::LocalRotationOf(const Quaternion& rotation) const {
    return parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(LocalPositionOf(position));
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(LocalRotationOf(rotation));
}

// One walk over the subtree instead of two: the physics writes every awake body's pose so.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = LocalPositionOf(position);
    localRotation_ = LocalRotationOf(rotation).normalized();
    MarkMoved();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
        // This matrix is now current, so the marks here and above must go, or the next move of an
        // ancestor would skip this transform and leave it stale.
        Unmark();
    }
    return localToWorld_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    // Only the rotation is undone, so the length stays, whereas InverseTransformVector also undoes
    // scale.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, bool relativeToSelf) {
    const Quaternion delta = Quaternion::Euler(eulerAngles);
    if (relativeToSelf) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world axes.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    if (direction.sqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

void Transform::SetHasChanged(bool changed) {
    hasChanged_ = changed;
    if (!changed) {
        // A marked subtree is taken to have hasChanged_ set already; with the mark left on, an
        // ancestor's next move would skip this transform and the flag would stay false.
        Unmark();
    }
}

// A prop's body moves every step under dozens of parts that nothing reads in between:
// marked subtrees are skipped.
void Transform::MarkMoved() {
    worldDirty_ = true;
    hasChanged_ = true;
    for (Transform* child : children_) {
        // A mark means that the whole subtree is dirty, flagged as changed and marked. Moving an
        // unmarked root with 40 unmarked, childless children twice, with no read between, visits
        // 41 transforms the first time and only tests 40 marks the second.
        if (!child->subtreeMarked_) {
            child->MarkMoved();
        }
    }
    subtreeMarked_ = true;
}

void Transform::Unmark() const {
    // An unmarked transform has no marked ancestor, so the climb can stop at the first one without
    // a mark. Siblings keep theirs, as their subtrees are still dirty.
    for (const Transform* t = this; t && t->subtreeMarked_; t = t->parent_) {
        t->subtreeMarked_ = false;
    }
}

} // namespace engine
