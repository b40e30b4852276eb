// Registration of colliders and bodies, the colliders' own Bullet objects,
// and each body's shape, mass and settings as its component's fields ask.

#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bt::FromBt;
using bt::ToBt;
using detail::Abs;
using detail::Actor;
using detail::BodyFrame;
using detail::BuildColliderKey;
using detail::ColliderPose;
using detail::Depth;
using detail::kFrictionAnchor;
using detail::NearestBody;
using detail::StateOf;

namespace detail {

// The search starts at the collider's own object and climbs to the root. A body counts once it is
// registered with a world, so an unregistered one is passed over and the next body above takes the
// collider; null makes the collider static.
Rigidbody* NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->sceneObject().components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && StateOf(*body).world) {
                return body;
            }
        }
    }
    return nullptr;
}

// Counts the parents above: a root gives 0, its grandchild 2. JoinArrivals sorts byDepth by this.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        ++depth;
    }
    return depth;
}

// Flattens what the collider's Bullet side depends on into floats, so that comparing two vectors
// tells whether a rebuild is due. After the shape's own values, a solid at unit scale on layer 3
// under a dynamic body adds 1, 1, 1, 0, 3, 1. The caller's buffer is cleared and reused.
void BuildColliderKey(const Collider& collider, Rigidbody* body, std::vector<float>& key) {
    key.clear();
    collider.AppendShapeKey(key);
    const Vector3 scale = collider.transform().lossyScale();
    key.insert(key.end(), {scale.x, scale.y, scale.z, collider.isTrigger ? 1.0f : 0.0f,
                           static_cast<float>(collider.sceneObject().layer())});
    // The attached body decides the kind of object (and a mesh's convexity).
    key.push_back(body ? (body->isKinematic ? 2.0f : 1.0f) : 0.0f);
}

} // namespace detail

// --- registration -----------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    auto& s = StateOf(collider);
    assert(!s.world && "a collider registers once");
    // The reset comes before the world is set, as it would wipe it. No Bullet object is made yet:
    // the collider is queued and JoinArrivals builds it.
    s = detail::ColliderState();
    s.world = this;
    impl_->colliders.push_back(&collider);
    impl_->arrivedColliders.push_back(&collider);
    impl_->arrivals = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto& s = StateOf(collider);
    if (s.world != this) {
        return;
    }
    // This reads the partner list, so it precedes the state reset below; otherwise the pair table
    // would keep entries for a collider that has left.
    EndPairsOf(collider);
    if (s.inWorld) {
        impl_->RemoveFromWorld(*s.object);
    }
    Rigidbody* body = s.body;
    std::erase(impl_->colliders, &collider);
    std::erase(impl_->arrivedColliders, &collider);
    s = detail::ColliderState();
    if (!body) {
        return;
    }
    auto& b = StateOf(*body);
    // A collider outside the body's compound (a trigger that follows it) shapes
    // neither its mass nor its contacts: the body, its pairs and joints stay.
    const auto& inCompound = b.actor.children;
    if (b.actor.single != &collider &&
        std::find(inCompound.begin(), inCompound.end(), &collider) == inCompound.end()) {
        std::erase(b.triggers, &collider);
        return;
    }
    // The compound holds this collider's shape: rebuild that body alone, now,
    // so queries miss the collider.
    b.shapeDirty = true;
    // The fresh state names no world, so RebuildBodyShape skips the collider even if it still
    // hangs below the body.
    ResyncBody(*body);
}

void PhysicsWorld::MarkColliderDirty(Collider& collider) {
    structureDirty_ = true;
    // Makes JoinArrivals rebuild the collider even when its key is unchanged; RebuildCollider
    // clears the flag.
    StateOf(collider).dirty = true;
    impl_->topologyDirty = true;
}

void PhysicsWorld::MarkOrderDirty() {
    structureDirty_ = true;
    impl_->orderDirty = true;
    impl_->topologyDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    auto& s = StateOf(body);
    assert(!s.world && "a body registers once");
    s.world = this;
    s.shapeDirty = true;
    s.applied = {};
    // Serves as the shape until RebuildBodyShape picks one, and again whenever the body has no
    // solid colliders. Bullet keeps a raw pointer to it, so the state owns it beside the body.
    s.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.empty.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.actor = Actor();
    s.actor.body = &body;
    s.body->setUserPointer(&s.actor);
    s.body->setWorldTransform(ToBt(body.transform().position(), body.transform().rotation()));
    impl_->bodies.push_back(&body);
    impl_->arrivedBodies.push_back(&body);
    impl_->arrivals = true;
    // For the world-wide pass, should it come first: colliders below may now join this body.
    impl_->topologyDirty = true;
    impl_->orderDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    auto& s = StateOf(body);
    if (s.world != this) {
        return;
    }
    for (Collider* collider : s.actor.children) {
        EndPairsOf(*collider);
    }
    if (s.actor.single) {
        EndPairsOf(*s.actor.single);
    }
    for (Collider* collider : s.triggers) {
        EndPairsOf(*collider);
    }
    for (Joint* joint : impl_->joints) {
        auto& j = StateOf(*joint);
        // A Bullet constraint refers to its two bodies, so it must go before the body is freed.
        // The joint itself stays registered and is marked dirty for SyncDirtyJoints.
        if (j.constraint && (j.bodyA == &body || j.bodyB == &body)) {
            impl_->world.removeConstraint(j.constraint.get());
            j.constraint.reset();
            j.dirty = true;
        }
    }
    if (s.inWorld) {
        impl_->RemoveFromWorld(*s.body);
    }
    std::erase(impl_->bodies, &body);
    std::erase(impl_->byDepth, &body);
    std::erase(impl_->arrivedBodies, &body);
    s.body.reset();
    s.compound.reset();
    s.actor = Actor();
    s.triggers.clear();
    // Must precede the loop below: NearestBody passes over a body without a world, so these
    // colliders find the next one up instead of this one.
    s.world = nullptr;
    s.inWorld = false;
    // Colliders that pointed at the body become static (or join a body above)
    // now; no other collider's nearest body changes.
    std::vector<Rigidbody*> joined;
    std::vector<float>& key = impl_->colliderKey;
    for (Collider* collider : impl_->colliders) {
        if (StateOf(*collider).body != &body) {
            continue;
        }
        // Cleared first so that RebuildCollider does not mark the departing body's shape dirty.
        StateOf(*collider).body = nullptr;
        Rigidbody* nearest = NearestBody(*collider);
        BuildColliderKey(*collider, nearest, key);
        RebuildCollider(*collider, nearest, key);
        if (nearest && std::find(joined.begin(), joined.end(), nearest) == joined.end()) {
            joined.push_back(nearest);
        }
    }
    for (Rigidbody* nearest : joined) {
        ResyncBody(*nearest);
    }
}

void PhysicsWorld::RebuildCollider(Collider& collider, Rigidbody* body,
                                   const std::vector<float>& key) {
    // Gives the collider a new shape, and a collision object of its own when it is static or a
    // trigger. The old and the new body are marked shape-dirty but not synced: callers must follow
    // with SyncBody once their colliders are placed.
    Impl& impl = *impl_;
    auto& s = StateOf(collider);
    if (s.inWorld) {
        impl.RemoveFromWorld(*s.object);
        s.inWorld = false;
    }
    if (s.body) {
        StateOf(*s.body).shapeDirty = true;
    }
    if (body) {
        StateOf(*body).shapeDirty = true;
    }
    s.body = body;
    s.key = key;
    s.dirty = false;
    s.object.reset();
    try {
        // The absolute scale keeps mirrored axes from giving negative sizes. A collider that
        // rejects its size by throwing is logged and left without a shape; its key and dirty flag
        // are already settled, so JoinArrivals does not retry until something about it changes.
        s.shape = collider.CreateShape(Abs(collider.transform().lossyScale()));
    } catch (const std::invalid_argument& error) {
        Log::Error(std::string(collider.GetType().name()) + " on '" + collider.name() +
                   "': " + error.what());
        s.shape.reset();
    }
    if (!s.shape || (body && !collider.isTrigger)) {
        return; // a solid collider of a body lives in the body's shape
    }
    const PhysicMaterial& material = PhysicMaterial::Find(collider.material);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.actor = Actor();
    s.actor.body = body;
    s.actor.single = &collider;
    s.object->setUserPointer(&s.actor);
    s.object->setFriction(material.dynamicFriction);
    s.object->setRestitution(material.bounciness);
    // The callback flag is what makes Bullet call CombineMaterials for new contact points during a
    // step.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | kFrictionAnchor;
    if (collider.isTrigger) {
        // Contacts are still found but push nothing; PairFilter recognises triggers by this same
        // flag.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (body) {
        // A trigger follows its body: kinematic-like, never asleep.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        s.object->setActivationState(DISABLE_DEACTIVATION);
        // Kept relative to the body's frame so that the trigger can be placed from the body's
        // pose; RebuildBodyShape recomputes it when the centre of mass changes.
        s.localPose = BodyFrame(*body).inverse() * ColliderPose(collider);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (!collider.isTrigger) {
            // Asleep, so that Bullet skips its pairs with sleeping bodies; a trigger stays
            // awake to keep reporting what rests inside it.
            s.object->setActivationState(ISLAND_SLEEPING);
        }
    }
    s.object->setCollisionFlags(flags);
    s.object->setWorldTransform(body ? StateOf(*body).body->getWorldTransform() * s.localPose
                                     : ColliderPose(collider));
    const CollisionFilter filter =
        FilterOf(collider.sceneObject().layer(), !body || body->detectCollisions);
    impl.world.addCollisionObject(s.object.get(), filter.group, filter.mask);
    s.inWorld = true;
}

namespace {

using Settings = detail::BodyState::Applied;

float ValidOr(float value, float fallback, const Rigidbody& body, const char* field) {
    if (std::isfinite(value)) {
        return value;
    }
    Log::Error("Rigidbody on '" + body.name() + "': " + field + " must be finite; reverted");
    return fallback;
}

// Non-finite values written straight into the fields go back to the last good ones.
void RevertInvalidFields(Rigidbody& rigidbody, const detail::BodyState& s) {
    // Mass falls back to the last applied value, or to 1 before the first sync.
    rigidbody.mass =
        ValidOr(rigidbody.mass, s.applied.mass > 0.0f ? s.applied.mass : 1.0f, rigidbody, "mass");
    // The two drags fall back to fixed values, 0 and 0.05, and negative ones are raised to 0.
    rigidbody.drag = std::max(0.0f, ValidOr(rigidbody.drag, 0.0f, rigidbody, "drag"));
    rigidbody.angularDrag =
        std::max(0.0f, ValidOr(rigidbody.angularDrag, 0.05f, rigidbody, "angularDrag"));
}

Settings WantedSettings(const Rigidbody& rigidbody) {
    Settings wanted;
    // Clamped in this snapshot alone: a mass field of 0 stays 0 while Bullet gets 1e-4.
    wanted.mass = std::max(rigidbody.mass, Rigidbody::kMinimumMass);
    wanted.kinematic = rigidbody.isKinematic;
    wanted.gravity = rigidbody.useGravity;
    // Drops bits that name no axis: 130 & 126 leaves 2, position X.
    wanted.constraints = rigidbody.constraints & kFreezeAll;
    wanted.ccd = static_cast<int>(rigidbody.collisionDetectionMode);
    wanted.collisions = rigidbody.detectCollisions;
    wanted.layer = rigidbody.sceneObject().layer();
    return wanted;
}

// Kinematic: no mass, never asleep. Dynamic: mass and the shape's inertia.
void ApplyMotion(btRigidBody& body, const detail::BodyState& s, const Settings& wanted) {
    btCollisionShape* shape = body.getCollisionShape();
    if (wanted.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks a body static when it is given zero mass, so the flags are corrected after
        // setMassProps, not before.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    btVector3 inertia(0, 0, 0);
    // Without solid colliders there is no shape to measure, and zero inertia would stop the body
    // from turning. A ball of radius 0.5 has 0.4 * 0.25 = 0.1 per kilogram, so 2 kg gives 0.2 on
    // each axis.
    if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
        (s.compound && s.compound->getNumChildShapes() == 0)) {
        inertia.setValue(0.1f, 0.1f, 0.1f); // a 1 m ball's
        inertia *= wanted.mass;
    } else {
        shape->calculateLocalInertia(wanted.mass, inertia);
    }
    body.setMassProps(wanted.mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                        btCollisionObject::CF_KINEMATIC_OBJECT));
    // Left over from being kinematic. It takes the forced call, because plain setActivationState
    // does not leave this state.
    if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
    }
}

void ApplyContactFlags(btRigidBody& body, bool collisions) {
    body.setCollisionFlags(body.getCollisionFlags() |
                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | kFrictionAnchor);
    if (!collisions) {
        body.setCollisionFlags(body.getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() &
                               ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
}

// Frozen axes, gravity, and Bullet's damping off (drag is applied before each step).
void ApplyFreezes(btRigidBody& body, const Settings& wanted) {
    // A factor of 0 takes an axis out of Bullet's solving. Constraints 34 (2 + 32) give linear (0,
    // 1, 1) and angular (1, 0, 1).
    const int c = wanted.constraints;
    body.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                   c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                    c & kFreezeRotationZ ? 0 : 1));
    // Has to be set before addRigidBody, which hands the world's gravity to a dynamic body without
    // this flag.
    body.setFlags(wanted.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(0.0f, 0.0f);
}

// Continuous detection sweeps a sphere inside the body's thinnest collider.
void ApplyContinuousDetection(btRigidBody& body, const detail::BodyState& s, int ccd) {
    float inner = 0.0f;
    for (Collider* collider : s.actor.children.empty() && s.actor.single
                                  ? std::vector<Collider*>{s.actor.single}
                                  : s.actor.children) {
        const float r = collider->InnerRadius(Abs(collider->transform().lossyScale()));
        inner = inner == 0.0f ? r : std::min(inner, r);
    }
    // Modes other than Discrete are treated alike. A body without solids keeps inner at 0 and goes
    // without the sweep.
    const bool continuous =
        ccd != static_cast<int>(CollisionDetectionMode::Discrete) && inner > 0.0f;
    // An inner radius of 0.5 m sweeps a 0.4 m sphere once a step moves the body more than 0.25 m;
    // a threshold of 0 turns the sweep off.
    body.setCcdMotionThreshold(continuous ? inner * 0.5f : 0.0f);
    body.setCcdSweptSphereRadius(continuous ? inner * 0.8f : 0.0f);
}

} // namespace

void PhysicsWorld::SyncBody(Rigidbody& rigidbody) {
    // Brings the Bullet body in line with the component's fields, returning early when nothing
    // changed. The order matters: shape first, since inertia comes from it, then mass and flags,
    // and then back into the world.
    auto& s = StateOf(rigidbody);
    RevertInvalidFields(rigidbody, s);
    const Settings wanted = WantedSettings(rigidbody);
    if (!s.shapeDirty && wanted == s.applied) {
        return;
    }
    btRigidBody& body = *s.body;
    if (s.inWorld) {
        // Bullet takes in the filter and the static or kinematic kind when a body is added, so
        // changes are made outside the world and the body is added again.
        impl_->RemoveFromWorld(body);
        s.inWorld = false;
    }
    if (s.shapeDirty) {
        RebuildBodyShape(rigidbody);
    }
    ApplyMotion(body, s, wanted);
    ApplyContactFlags(body, wanted.collisions);
    body.updateInertiaTensor();
    ApplyFreezes(body, wanted);
    ApplyContinuousDetection(body, s, wanted.ccd);
    const CollisionFilter filter = FilterOf(wanted.layer, wanted.collisions);
    impl_->world.addRigidBody(&body, filter.group, filter.mask);
    if (!wanted.gravity) {
        // The flag stops the world from assigning gravity but leaves a value assigned earlier, so
        // that is zeroed here.
        body.setGravity(btVector3(0, 0, 0));
    }
    s.inWorld = true;
    s.applied = wanted;
}

PhysicsWorld::CollisionFilter PhysicsWorld::FilterOf(int layer, bool collides) const {
    if (!collides) {
        return {0, 0};
    }
    // Layer 3 gives group 8 and the mask stored for layer 3. The layer is not checked here and
    // must lie in 0 to 31.
    return {static_cast<int>(1u << layer),
            static_cast<int>(layerMasks_[static_cast<std::size_t>(layer)])};
}

void PhysicsWorld::ResyncBody(Rigidbody& body) {
    SyncBody(body);
    // Its joints' frames are relative to its centre of mass.
    SyncDirtyJoints();
}

void PhysicsWorld::JoinArrivals() {
    Impl& impl = *impl_;
    // Places newly registered bodies and colliders without a world-wide pass. Colliders are
    // attached first while each affected body is noted once, and the bodies are synced afterwards,
    // so one that gains ten colliders rebuilds its shape once.
    std::vector<Rigidbody*> touched;
    const auto touch = [&](Rigidbody* body) {
        if (body && std::find(touched.begin(), touched.end(), body) == touched.end()) {
            touched.push_back(body);
        }
    };
    std::vector<float>& key = impl.colliderKey;
    const auto attach = [&](Collider& collider) {
        auto& s = StateOf(collider);
        Rigidbody* body = NearestBody(collider);
        BuildColliderKey(collider, body, key);
        // A collider that arrives with its body is met twice; the second time its key matches and
        // it is not rebuilt.
        if (s.dirty || body != s.body || key != s.key) {
            touch(s.body); // it loses the collider
            RebuildCollider(collider, body, key);
        }
        touch(body);
    };
    // A new body takes the colliders below it from the body above, if any.
    for (Rigidbody* body : impl.arrivedBodies) {
        touch(body);
        for (Collider* collider : body->GetComponentsInChildren<Collider>()) {
            if (StateOf(*collider).world == this) {
                attach(*collider);
            }
        }
        StateOf(*body).depth = Depth(body->transform());
        // Keeps byDepth sorted with parents ahead of children; equal depths go behind those
        // present. Depth 1 into 0, 1, 1, 2 lands just before the 2.
        const auto deeper = std::upper_bound(
            impl.byDepth.begin(), impl.byDepth.end(), StateOf(*body).depth,
            [](int depth, const Rigidbody* other) { return depth < StateOf(*other).depth; });
        impl.byDepth.insert(deeper, body);
    }
    for (Collider* collider : impl.arrivedColliders) {
        attach(*collider);
    }
    for (Rigidbody* body : touched) {
        SyncBody(*body);
    }
    SyncDirtyJoints();
    impl.arrivedColliders.clear();
    impl.arrivedBodies.clear();
    impl.arrivals = false;
    impl.topologyDirty = false;
    impl.orderDirty = false;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& rigidbody) {
    auto& s = StateOf(rigidbody);
    ShowExactPose(rigidbody); // the frame below is read from the transform
    std::vector<Collider*> solids;
    s.triggers.clear();
    for (Collider* collider : rigidbody.GetComponentsInChildren<Collider>()) {
        const auto& cs = StateOf(*collider);
        // Colliders below a nested body belong to that one, and those without a shape have nothing
        // to add.
        if (cs.world != this || cs.body != &rigidbody || !cs.shape) {
            continue;
        }
        (collider->isTrigger ? s.triggers : solids).push_back(collider);
    }
    const Transform& t = rigidbody.transform();
    const Quaternion rotation = t.rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    if (s.explicitCenterOfMass) {
        // TransformPoint includes scale, and undoing just position and rotation keeps it: at scale
        // 2 a local centre (1, 0, 0) gives an offset of (2, 0, 0).
        s.comOffset = inverse * (t.TransformPoint(*s.explicitCenterOfMass) - t.position());
    } else {
        Vector3 sum;
        float volume = 0.0f;
        for (Collider* collider : solids) {
            // The floor keeps colliders without volume from causing a division by zero. Volumes 1
            // at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3.
            const float v =
                std::max(collider->Volume(Abs(collider->transform().lossyScale())), 1e-9f);
            sum += (collider->transform().TransformPoint(collider->center) - t.position()) * v;
            volume += v;
        }
        s.comOffset = volume > 0.0f ? inverse * (sum / volume) : Vector3();
    }
    const btTransform frame = BodyFrame(rigidbody);
    const btTransform toBody = frame.inverse();
    s.actor.children.clear();
    s.actor.single = nullptr;
    s.compound.reset();
    btCollisionShape* shape = s.empty.get();
    // A lone collider within a micrometre of the frame and hardly turned serves as the shape
    // directly, sparing the compound. One set off from the centre of mass, as an explicit centre
    // can cause, still goes through a compound.
    if (solids.size() == 1 && (toBody * ColliderPose(*solids[0])).getOrigin().length2() < 1e-12f &&
        Quaternion::Angle(FromBt((toBody * ColliderPose(*solids[0])).getRotation()),
                          Quaternion::identity()) < 1e-3f) {
        StateOf(*solids[0]).localPose = btTransform::getIdentity();
        s.actor.single = solids[0];
        shape = StateOf(*solids[0]).shape.get();
    } else if (!solids.empty()) {
        s.compound = std::make_unique<btCompoundShape>(solids.size() > 8);
        for (Collider* collider : solids) {
            StateOf(*collider).localPose = toBody * ColliderPose(*collider);
            s.compound->addChildShape(StateOf(*collider).localPose, StateOf(*collider).shape.get());
        }
        // The same order as the addChildShape calls, so a child index reported by Bullet finds its
        // collider.
        s.actor.children = solids;
        shape = s.compound.get();
    }
    for (Collider* collider : s.triggers) {
        StateOf(*collider).localPose = toBody * ColliderPose(*collider);
    }
    const PhysicMaterial& material = PhysicMaterial::Find(
        solids.empty() ? std::string_view() : std::string_view(solids[0]->material));
    // A default taken from the first solid; CombineMaterials sets new contact points from the two
    // colliders that meet.
    s.body->setFriction(material.dynamicFriction);
    s.body->setRestitution(material.bounciness);
    s.body->setCollisionShape(shape);
    s.body->setWorldTransform(frame);
    // The frame may have jumped with the centre of mass, so the earlier poses are set to it too
    // and no smoothing runs from the old centre.
    s.body->setInterpolationWorldTransform(frame);
    s.previousPose = frame;
    s.shapeDirty = false;
    for (Joint* joint : impl_->joints) {
        if (StateOf(*joint).bodyA == &rigidbody || StateOf(*joint).bodyB == &rigidbody) {
            StateOf(*joint).dirty = true; // frames are relative to the centre of mass
        }
    }
}

} // namespace engine
