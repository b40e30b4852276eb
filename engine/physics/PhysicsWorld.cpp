// Design note. Components register with the world on enable and leave on
// disable; the world owns the Bullet dynamics world and applies every change
// lazily (ApplyPendingChanges) before a step or a query, so components may be
// edited at any point of the frame. Leaving is the exception: it is applied at
// once to the one body concerned, since a frame may clear many colliders and a
// pass over the whole world for each would cost more than the step. Invariants:
//  - a collider is in Bullet either as a child of its body's shape (solid, with
//    a body) or as its own collision object (static solid, or any trigger);
//  - every collision object's user pointer is an Actor that outlives it;
//  - contact pairs are keyed by the two colliders' instance ids (lower first),
//    so begin/continue/end events come in a deterministic order;
//  - a collider's partners list names the other collider of each pair it is
//    in, so a leaving collider ends its pairs without a walk over the table.
//
// This file holds the step pipeline; the detail/ units hold the rest: Bodies
// (registration, colliders and body shapes), PoseSync (transforms to and from
// Bullet), Contacts (pairs and their notifications), Joints, Queries.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/WorldImpl.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

using bt::ToBt;
using detail::BuildColliderKey;
using detail::CheckFinite;
using detail::Depth;
using detail::kSweepsPerIteration;
using detail::NearestBody;
using detail::StateOf;

PhysicsWorld::Impl::Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&Impl::PreTick, this, true);
    // Friction along the slip and across it: a single direction leaves
    // sideways drift unresisted and the anchors above need both.
    world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Islands one by one, so each gets the sweeps it needs (IslandSolver).
    world.getSolverInfo().m_minimumSolverBatchSize = 1;
}

// Drag, the angular speed cap, frozen axes, and the velocities contacts
// measure against. Bullet's factors only scale impulses, so a velocity set
// directly, or one a body had when an axis was frozen, is cut here.
void PhysicsWorld::Impl::PreTick(btDynamicsWorld* bulletWorld, btScalar step) {
    auto& impl = *static_cast<Impl*>(bulletWorld->getWorldUserInfo());
    for (Rigidbody* rigidbody : impl.bodies) {
        detail::BodyState& s = StateOf(*rigidbody);
        btRigidBody& body = *s.body;
        if (!s.inWorld) {
            continue;
        }
        if (!rigidbody->isKinematic && body.isActive()) {
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rigidbody->drag * step) *
                                   body.getLinearFactor());
            btVector3 angular = body.getAngularVelocity() / (1.0f + rigidbody->angularDrag * step) *
                                body.getAngularFactor();
            const float speed = angular.length();
            if (speed > rigidbody->maxAngularVelocity && speed > 0.0f) {
                angular *= rigidbody->maxAngularVelocity / speed;
            }
            body.setAngularVelocity(angular);
        }
        s.preLinear = body.getLinearVelocity();
        s.preAngular = body.getAngularVelocity();
        s.preCenter = body.getCenterOfMassPosition();
    }
    for (const Joint* joint : impl.joints) {
        if (btGeneric6DofSpring2Constraint* constraint = StateOf(*joint).constraint.get()) {
            joint->Drive(*constraint, step);
        }
    }
}

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    for (auto& mask : layerMasks_) {
        mask = 0xFFFFFFFFu;
    }
    impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world in scene teardown: detach them so their
    // later OnDisable finds no world.
    for (Joint* joint : impl_->joints) {
        auto& s = StateOf(*joint);
        if (s.constraint) {
            impl_->world.removeConstraint(s.constraint.get());
            s.constraint.reset();
        }
        s.world = nullptr;
    }
    for (Collider* collider : impl_->colliders) {
        auto& s = StateOf(*collider);
        if (s.inWorld) {
            impl_->world.removeCollisionObject(s.object.get());
        }
        s = detail::ColliderState();
    }
    for (Rigidbody* body : impl_->bodies) {
        auto& s = StateOf(*body);
        if (s.inWorld) {
            impl_->world.removeRigidBody(s.body.get());
        }
        s.body.reset();
        s.compound.reset();
        s.world = nullptr;
        s.inWorld = false;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().GetOrAddSystem<PhysicsWorld>();
}

btDiscreteDynamicsWorld& detail::Access::Bullet(PhysicsWorld& world) {
    return world.impl_->world;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    CheckFinite(gravity, "gravity");
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet updates only awake bodies.
    for (Rigidbody* body : impl_->bodies) {
        if (StateOf(*body).inWorld && body->useGravity) {
            StateOf(*body).body->setGravity(ToBt(gravity));
            StateOf(*body).body->activate(true);
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Layers::CheckIndex(layer1, "layer1");
    Layers::CheckIndex(layer2, "layer2");
    const auto set = [&](int row, int column) {
        auto& mask = layerMasks_[static_cast<std::size_t>(row)];
        mask = ignore ? (mask & ~(1u << column)) : (mask | (1u << column));
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Filters run when pairs are created: refresh every proxy of the two layers.
    for (Rigidbody* body : impl_->bodies) {
        StateOf(*body).applied.layer = -1;
    }
    for (Collider* collider : impl_->colliders) {
        StateOf(*collider).dirty = true;
    }
    structureDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    Layers::CheckIndex(layer1, "layer1");
    Layers::CheckIndex(layer2, "layer2");
    return !(layerMasks_[static_cast<std::size_t>(layer1)] & (1u << layer2));
}

// --- pending changes ----------------------------------------------------------

void PhysicsWorld::ApplyPendingChanges() {
    Impl& impl = *impl_;
    structureDirty_ = false;
    impl.arrivedColliders.clear();
    impl.arrivedBodies.clear();
    impl.arrivals = false;
    std::vector<float>& key = impl.colliderKey;
    for (Collider* collider : impl.colliders) {
        auto& s = StateOf(*collider);
        Rigidbody* body = impl.topologyDirty || s.dirty ? NearestBody(*collider) : s.body;
        BuildColliderKey(*collider, body, key);
        if (s.dirty || body != s.body || key != s.key) {
            RebuildCollider(*collider, body, key);
        }
    }
    impl.topologyDirty = false;
    for (Rigidbody* body : impl.bodies) {
        SyncBody(*body);
    }
    if (impl.orderDirty) {
        impl.byDepth = impl.bodies;
        for (Rigidbody* body : impl.bodies) {
            StateOf(*body).depth = Depth(body->transform());
        }
        std::stable_sort(impl.byDepth.begin(), impl.byDepth.end(),
                         [](const Rigidbody* a, const Rigidbody* b) {
                             return StateOf(*a).depth < StateOf(*b).depth;
                         });
        impl.orderDirty = false;
    }
    int iterations = 1;
    for (Rigidbody* body : impl.bodies) {
        iterations = std::max(iterations, body->solverIterations);
    }
    impl.world.getSolverInfo().m_numIterations = iterations * kSweepsPerIteration;
    for (Joint* joint : impl.joints) {
        SyncJoint(*joint);
    }
}

// --- transforms ---------------------------------------------------------------

void PhysicsWorld::SyncToBullet() {
    if (structureDirty_) {
        ApplyPendingChanges();
    } else if (impl_->arrivals) {
        JoinArrivals();
    }
    if (syncedFrame_ != Time::frameCount() || syncedFixedTime_ != Time::fixedTime()) {
        PushTransforms();
    }
}

void PhysicsWorld::SyncTransforms() {
    ApplyPendingChanges();
    PushTransforms();
}

// --- stepping -----------------------------------------------------------------

void PhysicsWorld::FixedStep(World&) {
    if (autoSimulation) {
        Simulate(Time::fixedDeltaTime());
    }
}

void PhysicsWorld::PointerEvents(World& world) {
    // Manual stepping has no accumulator to smooth by.
    if (autoSimulation) {
        ShowDrawnPoses(world.fixedStepFraction());
    }
}

void PhysicsWorld::Simulate(float step) {
    if (!std::isfinite(step) || step <= 0.0f) {
        throw std::invalid_argument("step must be finite and > 0");
    }
    lastStep_ = step;
    RememberPoses();
    ApplyPendingChanges();
    PushTransforms();
    ClearJointFeedback();
    {
        const detail::ContactScope contacts(*this);
        impl_->world.stepSimulation(step, 0, step);
    }
    CheckJointBreaks();
    ProjectJoints();
    PullTransforms();
    DeliverContacts();
    DeliverJointBreaks();
}

PhysicsDebugView PhysicsWorld::debugView() {
    SyncToBullet();
    PhysicsDebugView view;
    for (const Rigidbody* body : impl_->bodies) {
        if (StateOf(*body).inWorld) {
            ++view.bodies;
            view.activeBodies += !body->isKinematic && StateOf(*body).body->isActive() ? 1 : 0;
        }
    }
    for (const Collider* collider : impl_->colliders) {
        const auto& s = StateOf(*collider);
        view.triggers += s.inWorld && collider->isTrigger ? 1 : 0;
        view.staticColliders += s.inWorld && !collider->isTrigger ? 1 : 0;
    }
    for (const auto& [key, pair] : impl_->pairs) {
        view.contacts += pair.touching && !pair.trigger ? 1 : 0;
        view.triggerPairs += pair.touching && pair.trigger ? 1 : 0;
    }
    view.constraints = impl_->world.getNumConstraints();
    for (int i = 0; i < view.constraints; ++i) {
        view.constraintsInSolver += impl_->world.getConstraint(i)->isEnabled() ? 1 : 0;
    }
    return view;
}

} // namespace engine
