#pragma once
// Position, rotation and scale of a scene object relative to its parent, and
// the hierarchy. World values are derived (and cached) from the local ones.

#include <string_view>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
    ENGINE_COMPONENT(Transform, Component)
public:
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    // Re-parents (nullptr: to the scene root). Keeps the world pose when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerAngles, bool relativeToSelf = true);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    // Set whenever this transform or an ancestor moves; cleared by whoever
    // consumes it (the physics layer uses it to follow code-driven moves).
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed);

private:
    friend class SceneObject;
    friend class Scene;
    void MarkMoved();
    // After one of this transform's flags was cleared: it and the ancestors above no longer
    // head a wholly marked subtree.
    void Unmark() const;
    void DetachFromParent();
    // The local values that put this transform at a world position or rotation.
    Vector3 LocalPositionOf(const Vector3& position) const;
    Quaternion LocalRotationOf(const Quaternion& rotation) const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_;
    mutable bool worldDirty_ = true;
    bool hasChanged_ = true;
    // When set, every transform of the subtree (this one too) is dirty and changed and has this
    // flag set, so a move need not walk it again. Cleared on the way up from any flag cleared.
    mutable bool subtreeMarked_ = true;
};

} // namespace engine
