/*
 * Works on two clocks: FixedUpdate derives a velocity from two successive positions and stores it,
 * and Update turns the stored value into animator parameters. Record keeps the starting point for
 * the next measurement, and Start calls it first so that the first step has something to compare
 * with.
 */
#include "toolkit/object/ObjectMovementAnimator.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectMovementAnimator::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ObjectMovementAnimator, Behaviour>(
            "ObjectMovementAnimator", [](engine::TypeBuilder<ObjectMovementAnimator>& t) {
                t.Field("RootTransform", &ObjectMovementAnimator::RootTransform)
                    .Field("VelocityXName", &ObjectMovementAnimator::VelocityXName)
                    .Field("VelocityYName", &ObjectMovementAnimator::VelocityYName)
                    .Field("VelocityZName", &ObjectMovementAnimator::VelocityZName)
                    .Field("DampTimeName", &ObjectMovementAnimator::DampTimeName);
            });
    return type;
}

// The three values belong together: the position is local to that parent, and hadParent tells a
// root that had no parent from one whose parent has since gone, as lastParent is empty in both
// cases.
void ObjectMovementAnimator::Record(const engine::Transform& root) {
    lastParent = engine::Ref<engine::Transform>(root.parent());
    hadParent = root.parent() != nullptr;
    lastPosition = root.localPosition();
}

void ObjectMovementAnimator::Start() {
    animator = engine::Ref<engine::Animator>(sceneObject().GetComponent<engine::Animator>());
    if (!animator) {
        engine::Log::Error("ObjectMovementAnimator on \"" + name() +
                           "\": no Animator on the object");
    }
    if (const engine::Transform* root = RootTransform.get()) {
        Record(*root);
    } else {
        engine::Log::Error("ObjectMovementAnimator on \"" + name() + "\": no RootTransform");
    }
}

void ObjectMovementAnimator::FixedUpdate() {
    const engine::Transform* root = RootTransform.get();
    if (!root) {
        return;
    }
    // A former parent that is gone leaves nothing to rebuild through: no velocity this step.
    const engine::Transform* parent = lastParent.get();
    // If the parent slides 1 m along x while the root stays at local x 2, both points move alike
    // and the velocity is 0. If the root also moves 0.1 m locally in a 0.02 s step, it is 5 m/s.
    const engine::Vector3 former = parent      ? parent->TransformPoint(lastPosition)
                                   : hadParent ? root->position()
                                               : lastPosition;
    velocity = (root->position() - former) / engine::Time::fixedDeltaTime();
    // Must follow the measurement, or the root would be compared with its present position.
    Record(*root);
}

void ObjectMovementAnimator::Update() {
    engine::Animator* target = animator.get();
    const engine::Transform* root = RootTransform.get();
    if (!target || !root) {
        return;
    }
    // Converted every frame, so a turn of the root between fixed steps shows at once although the
    // velocity is older.
    const engine::Vector3 local = root->InverseTransformDirection(velocity);
    const float damp = target->GetFloat(DampTimeName);
    const float dt = engine::Time::deltaTime();
    target->SetFloat(VelocityXName, local.x, damp, dt);
    target->SetFloat(VelocityYName, local.y, damp, dt);
    target->SetFloat(VelocityZName, local.z, damp, dt);
}

} // namespace toolkit
