// Pose sync: transforms moved by code move their bodies before a step or a
// query, and bodies' poses (exact or drawn) are written back after a step.

#include "engine/physics/detail/WorldImpl.h"

#include <cmath>

#include "engine/runtime/Time.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using detail::BodyFrame;
using detail::ColliderPose;
using detail::StateOf;

namespace {

// A pose written back unchanged (an interpolator's revert) is no teleport:
// within 1e-5 m and 1e-6 in each quaternion component (either sign).
bool SamePose(const btTransform& a, const btTransform& b) {
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    // The comparison is per component, and the caller tries it against both qb and -qb because q
    // and -q stand for the same rotation.
    const auto close = [](const btQuaternion& p, const btQuaternion& q) {
        return std::abs(p.x() - q.x()) <= 1e-6f && std::abs(p.y() - q.y()) <= 1e-6f &&
               std::abs(p.z() - q.z()) <= 1e-6f && std::abs(p.w() - q.w()) <= 1e-6f;
    };
    // The squared distance is compared with 1e-10, the square of 1e-5: a shift of 2e-5 m gives
    // 4e-10 and counts as a move.
    return (a.getOrigin() - b.getOrigin()).length2() <= 1e-10f && (close(qa, qb) || close(qa, -qb));
}

} // namespace

// Bodies are handled first, then colliders without a body, then triggers, which take their pose
// from the bodies. Pending move requests are read here but not cleared; PullTransforms still needs
// them to tell which kinematic bodies moved.
void PhysicsWorld::PushTransforms() {
    Impl& impl = *impl_;
    syncedFrame_ = Time::frameCount();
    syncedFixedTime_ = Time::fixedTime();
    for (Rigidbody* rigidbody : impl.byDepth) {
        auto& s = StateOf(*rigidbody);
        if (!s.inWorld) {
            continue;
        }
        btRigidBody& body = *s.body;
        Transform& t = rigidbody->transform();
        // A move request wins over an edited transform: the edit's branch is skipped and its flag
        // is cleared below all the same.
        if (s.movePosition || s.moveRotation) {
            const Quaternion rotation =
                s.moveRotation.value_or(FromBt(body.getWorldTransform().getRotation()));
            const btTransform& current = body.getWorldTransform();
            // A body's origin is its centre of mass, so the transform's position is found by
            // taking off the rotated comOffset. The target adds it back with the new rotation, so
            // a rotation alone pivots about the transform. With comOffset (0,1,0), a body at
            // (0,1,0) turned 90 degrees about z goes to (-1,0,0).
            const Vector3 position = s.movePosition.value_or(
                FromBt(current.getOrigin()) - FromBt(current.getRotation()) * s.comOffset);
            const btTransform target = ToBt(position + rotation * s.comOffset, rotation);
            body.setWorldTransform(target);
            // A kinematic body keeps its old interpolation transform, because Bullet derives its
            // velocity from the gap between that and the new pose. Setting both would make the
            // move push nothing along.
            if (!rigidbody->isKinematic) {
                body.setInterpolationWorldTransform(target);
                body.activate(true);
            }
            // The broadphase box is refreshed at once, so a query made before the next step finds
            // the body at its new place.
            impl.world.updateSingleAabb(&body);
        } else if (t.hasChanged() && !SamePose(BodyFrame(*rigidbody), body.getWorldTransform())) {
            const btTransform frame = BodyFrame(*rigidbody);
            body.setWorldTransform(frame);
            // Unlike a requested move, a teleport sets both transforms for kinematic bodies too,
            // so the jump yields no velocity.
            body.setInterpolationWorldTransform(frame);
            s.previousPose = frame; // a teleport is not smoothed
            s.showsDrawnPose = false;
            if (!rigidbody->isKinematic) {
                body.activate(true);
            }
            impl.world.updateSingleAabb(&body);
        }
        t.SetHasChanged(false);
        // A collider child moved against its body reshapes the body.
        const btTransform toBody =
            (s.showsDrawnPose ? BodyFrame(*rigidbody) : body.getWorldTransform()).inverse();
        for (Collider* collider : s.actor.children) {
            Transform& ct = collider->transform();
            if (&ct != &t && ct.hasChanged()) {
                // The child's world pose follows whatever pose the parent transform shows, so
                // toBody must invert that same frame. Inverting the exact pose while a drawn one
                // is shown would make the gap between them look like a local move.
                const btTransform pose = toBody * ColliderPose(*collider);
                if ((pose.getOrigin() - StateOf(*collider).localPose.getOrigin()).length2() >
                        1e-10f ||
                    pose.getRotation().angleShortestPath(
                        StateOf(*collider).localPose.getRotation()) > 1e-4f) {
                    s.shapeDirty = true;
                }
                ct.SetHasChanged(false);
            }
        }
        // The rebuild waits until the children have been compared, so several moved colliders cost
        // one SyncBody call.
        if (s.shapeDirty) {
            SyncBody(*rigidbody);
        }
    }
    for (Collider* collider : impl.colliders) {
        auto& s = StateOf(*collider);
        // Colliders on a body are left out: solid ones are part of its shape, and its triggers are
        // placed by MoveTriggers.
        if (s.inWorld && !s.body && collider->transform().hasChanged()) {
            s.object->setWorldTransform(ColliderPose(*collider));
            impl.world.updateSingleAabb(s.object.get());
            collider->transform().SetHasChanged(false);
        }
    }
    MoveTriggers();
}

void PhysicsWorld::MoveTriggers() {
    for (Rigidbody* rigidbody : impl_->bodies) {
        const auto& s = StateOf(*rigidbody);
        for (Collider* trigger : s.triggers) {
            auto& ts = StateOf(*trigger);
            if (ts.inWorld) {
                // localPose is relative to the body's centre of mass frame, so the body's current
                // world transform must be final before this runs.
                ts.object->setWorldTransform(s.body->getWorldTransform() * ts.localPose);
                impl_->world.updateSingleAabb(ts.object.get());
            }
        }
    }
}

void PhysicsWorld::PullTransforms() {
    // Parents come first: writing a parent's transform carries its children along, and each child
    // body then sets its own world pose over that.
    for (Rigidbody* rigidbody : impl_->byDepth) {
        auto& s = StateOf(*rigidbody);
        if (!s.inWorld) {
            continue;
        }
        // The requests are noted before the reset, as they are the only sign that a kinematic body
        // moved in this step.
        const bool moved = s.movePosition || s.moveRotation;
        s.movePosition.reset();
        s.moveRotation.reset();
        // A body that has just fallen asleep still has wasAwake set, so its final pose is written
        // once; from the next step on it is skipped.
        const bool still = rigidbody->isKinematic
                               ? !moved
                               : s.body->getActivationState() == ISLAND_SLEEPING && !s.wasAwake;
        // A resting body that still shows a drawn pose is written anyway, to bring its transform
        // back to the exact one.
        if (still && !s.showsDrawnPose) {
            continue;
        }
        s.wasAwake = s.body->getActivationState() != ISLAND_SLEEPING;
        WritePose(*rigidbody, s.body->getWorldTransform());
    }
    MoveTriggers();
}

void PhysicsWorld::WritePose(Rigidbody& rigidbody, const btTransform& frame) {
    auto& s = StateOf(rigidbody);
    const Quaternion rotation = FromBt(frame.getRotation());
    Transform& t = rigidbody.transform();
    t.SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * s.comOffset, rotation);
    // Clearing the flags here and on the colliders below keeps PushTransforms from taking the
    // engine's own write for a move made by code.
    t.SetHasChanged(false);
    for (Collider* collider : s.actor.children) {
        collider->transform().SetHasChanged(false);
    }
    for (Collider* collider : s.triggers) {
        collider->transform().SetHasChanged(false);
    }
    s.showsDrawnPose = false;
}

void PhysicsWorld::ShowExactPose(Rigidbody& rigidbody) {
    auto& s = StateOf(rigidbody);
    // A transform changed since it was drawn is left alone, since writing the exact pose would
    // discard that change.
    if (s.showsDrawnPose && s.inWorld && !rigidbody.transform().hasChanged()) {
        WritePose(rigidbody, s.body->getWorldTransform());
    }
    s.showsDrawnPose = false;
}

void PhysicsWorld::RememberPoses() {
    for (Rigidbody* rigidbody : impl_->bodies) {
        auto& s = StateOf(*rigidbody);
        if (s.inWorld && rigidbody->interpolation != RigidbodyInterpolation::None) {
            // ShowDrawnPoses blends from this pose, so it has to be taken before the step moves
            // the body.
            s.previousPose = s.body->getWorldTransform();
        }
    }
}

void PhysicsWorld::ShowDrawnPoses(float fraction) {
    for (Rigidbody* rigidbody : impl_->byDepth) {
        auto& s = StateOf(*rigidbody);
        // A transform moved by code keeps its pose: the next step teleports the body there.
        if (!s.inWorld || rigidbody->interpolation == RigidbodyInterpolation::None ||
            rigidbody->transform().hasChanged()) {
            continue;
        }
        const btRigidBody& body = *s.body;
        const btTransform& current = body.getWorldTransform();
        btTransform drawn = current;
        if (rigidbody->interpolation == RigidbodyInterpolation::Interpolate) {
            // Fraction 0 shows the pose before the step and 1 the current one: from x = 1 to x =
            // 2, a fraction of 0.25 draws x = 1.25.
            drawn.setOrigin(s.previousPose.getOrigin().lerp(current.getOrigin(), fraction));
            drawn.setRotation(s.previousPose.getRotation().slerp(current.getRotation(), fraction));
        } else if (body.isActive()) {
            // Extrapolation runs ahead of the body by part of a step: fraction 0.5 of a 0.02 s
            // step at 3 m/s draws it 0.03 m further on. A sleeping body stays at its current pose.
            btTransformUtil::integrateTransform(current, body.getLinearVelocity(),
                                                body.getAngularVelocity(), fraction * lastStep_,
                                                drawn);
        }
        WritePose(*rigidbody, drawn);
        // This must follow WritePose, which clears the flag.
        s.showsDrawnPose = true;
    }
}

} // namespace engine
