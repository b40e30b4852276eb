// Contacts and triggers: the broadphase rule, material combination, the
// contact table read from Bullet's manifolds after each step, and the
// begin/continue/end notifications it yields.

#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using bt::FromBt;
using detail::Actor;
using detail::ActorOf;
using detail::Receives;
using detail::StateOf;

namespace detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must accept: each group has to appear in the other's mask, so one side is enough
    // to refuse the pair, and the zero filter from FilterOf refuses everything.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
    }
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const Actor* a0 = ActorOf(o0);
    const Actor* a1 = ActorOf(o1);
    if (!a0 || !a1) {
        return true; // query objects of raw tests
    }
    // Parts of one body ignore each other. The null test matters, since static colliders all share
    // a null body.
    if (a0->body && a0->body == a1->body) {
        return false;
    }
    if (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()) {
        return true;
    }
    // Neither object is moved by the solver, so the pair matters when one is a trigger and one has
    // a body. A kinematic body meeting a static trigger passes; a static wall and a static
    // trigger, or two solid kinematic bodies, do not.
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    return trigger && (a0->body || a1->body);
}

namespace {

// The world stepping on this thread, while its ContactScope lives.
thread_local const PhysicsWorld* tStepping = nullptr;

// Combines both colliders' materials for a new contact point.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const Actor* a0 = ActorOf(w0->getCollisionObject());
    const Actor* a1 = ActorOf(w1->getCollisionObject());
    const Collider* c0 = a0 ? a0->ColliderAt(index0) : nullptr;
    const Collider* c1 = a1 ? a1->ColliderAt(index1) : nullptr;
    // Points of colliders outside the stepping world keep the values Bullet computed. With no
    // ContactScope alive on this thread tStepping is null, and nothing is changed.
    if (!c0 || !c1 || !tStepping || StateOf(*c0).world != tStepping ||
        StateOf(*c1).world != tStepping) {
        return false;
    }
    const PhysicMaterial& m0 = PhysicMaterial::Find(c0->material);
    const PhysicMaterial& m1 = PhysicMaterial::Find(c1->material);
    point.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction,
                                                       m0.frictionCombine, m1.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}

} // namespace

// The old values are saved before being replaced, so scopes nest: a world stepped inside another's
// step gives the callback and tStepping back to the outer one when it ends.
ContactScope::ContactScope(const PhysicsWorld& world)
    : previousCallback_(gContactAddedCallback), previousWorld_(tStepping) {
    gContactAddedCallback = &CombineMaterials;
    tStepping = &world;
}

ContactScope::~ContactScope() {
    gContactAddedCallback = previousCallback_;
    tStepping = previousWorld_;
}

} // namespace detail

namespace {

Vector3 PointVelocity(const Rigidbody* body, const btVector3& point) {
    if (!body) {
        return Vector3();
    }
    // Velocity at a point is the linear part plus spin across the lever arm: spin (0, 0, 2) with
    // the point 1 m along x from the centre adds (0, 2, 0).
    const auto& s = StateOf(*body);
    return FromBt(s.preLinear + s.preAngular.cross(point - s.preCenter));
}

// The objects whose components hear a collider's contacts: its own and, when
// its body sits on another object, that one.
template <typename Visit> void ForEachReceivingObject(const Collider& collider, Visit&& visit) {
    visit(collider.sceneObject());
    const Rigidbody* body = collider.attachedRigidbody();
    if (body && &body->sceneObject() != &collider.sceneObject()) {
        visit(body->sceneObject());
    }
}

void ReceiversOf(const Collider& collider, std::vector<Ref<Component>>& receivers) {
    // The list is a snapshot of references, since a handler may destroy a component that is still
    // due its call.
    receivers.clear();
    ForEachReceivingObject(collider, [&](const SceneObject& object) {
        for (const auto& component : object.components()) {
            receivers.emplace_back(component.get());
        }
    });
}

// Stay comes every step for every resting pair: it is built only when a
// component on either side listens for it.
bool HearsStay(const Collider& collider) {
    bool hears = false;
    ForEachReceivingObject(collider, [&](const SceneObject& object) {
        hears = hears || object.Overrides(kHookCollisionStay);
    });
    return hears;
}

} // namespace

void PhysicsWorld::UpdatePairs() {
    // Refills the pair table from Bullet's manifolds. What is known of the previous step, touching
    // and approach, is left alone for DeliverContacts to compare against; a pair that no manifold
    // names stays unseen and is dropped there.
    Impl& impl = *impl_;
    for (auto& [key, pair] : impl.pairs) {
        pair.seen = false;
        pair.contacts.clear();
        pair.impulse = Vector3();
    }
    btDispatcher& dispatcher = *impl.world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const Actor* actor0 = ActorOf(manifold.getBody0());
        const Actor* actor1 = ActorOf(manifold.getBody1());
        if (!actor0 || !actor1) {
            continue;
        }
        Impl::Pair* pair = nullptr; // a manifold's points mostly share one: looked up once
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* c0 = actor0->ColliderAt(point.m_index0);
            Collider* c1 = actor1->ColliderAt(point.m_index1);
            if (!c0 || !c1 || c0 == c1) {
                continue;
            }
            // Ordering by id gives a pair one key whichever body Bullet lists first: ids 12 and 7
            // become a = 7 and b = 12 either way.
            const bool swap = c1->instanceId() < c0->instanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // A manifold between compounds can hold points of several collider pairs, so the
            // cached pair is checked for each point.
            if (!pair || pair->a != a || pair->b != b) {
                pair = &impl.pairs[{a->instanceId(), b->instanceId()}];
                // The lookup has just made an empty entry. The partner lists mirror the table, and
                // EndPairsOf relies on that to find a collider's pairs without a scan.
                if (!pair->a) {
                    pair->a = a;
                    pair->b = b;
                    pair->trigger = a->isTrigger || b->isTrigger;
                    StateOf(*a).partners.push_back(b);
                    StateOf(*b).partners.push_back(a);
                }
            }
            const btVector3 mid =
                (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            // m_normalWorldOnB points from body 1 towards body 0.
            const Vector3 normalA =
                swap ? -FromBt(point.m_normalWorldOnB) : FromBt(point.m_normalWorldOnB);
            if (!pair->seen) {
                pair->seen = true;
                const Rigidbody* bodyA = (swap ? actor1 : actor0)->body;
                const Rigidbody* bodyB = (swap ? actor0 : actor1)->body;
                pair->current = PointVelocity(bodyB, mid) - PointVelocity(bodyA, mid);
            }
            // Points farther apart than this are near but not in contact. They leave the pair seen
            // but not touching, which is how an approach velocity gets recorded.
            if (point.getDistance() <= kTouchSlop) {
                pair->contacts.push_back({FromBt(mid), normalA, point.getDistance(), a, b});
                // The normal points from b towards a, so the sum is the push on a: two points of 3
                // along the same normal give 6.
                pair->impulse += normalA * point.getAppliedImpulse();
            }
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    UpdatePairs();
    // Events are gathered first and sent after the loop, because handlers may remove colliders and
    // so erase pairs from the table being walked.
    std::vector<ContactEvent> events;
    auto& pairs = impl_->pairs;
    for (auto it = pairs.begin(); it != pairs.end();) {
        Impl::Pair& pair = it->second;
        const bool touching = pair.seen && !pair.contacts.empty();
        const auto add = [&](ContactEventKind kind, const Vector3& relativeVelocity) {
            events.push_back({kind, Ref<Collider>(pair.a), Ref<Collider>(pair.b), pair.contacts,
                              relativeVelocity, pair.impulse});
        };
        if (touching && !pair.touching) {
            // The solver already slowed the approach in the step before the
            // touch (a predictive contact), so that step's velocity is the impact's.
            add(pair.trigger ? ContactEventKind::TriggerEnter : ContactEventKind::Enter,
                pair.approachValid ? pair.approach : pair.current);
        } else if (touching && !pair.trigger && (HearsStay(*pair.a) || HearsStay(*pair.b))) {
            // Triggers get no stay event; for solids, a listener on either side is enough.
            add(ContactEventKind::Stay, pair.current);
        } else if (!touching && pair.touching) {
            add(pair.trigger ? ContactEventKind::TriggerExit : ContactEventKind::Exit,
                pair.current);
        }
        pair.touching = touching;
        // Valid when this step ended close but apart. If the pair closes at 5 m/s here and is
        // slowed to 0.5 in the step that touches, its Enter reports 5.
        pair.approachValid = pair.seen && !touching;
        pair.approach = pair.current;
        if (pair.seen) {
            ++it;
            continue;
        }
        // An unseen pair leaves once any exit event due has been added. The partner lists must
        // lose it too, or the assert in EndPairsOf would fail.
        std::erase(StateOf(*pair.a).partners, pair.b);
        std::erase(StateOf(*pair.b).partners, pair.a);
        it = pairs.erase(it);
    }
    Dispatch(events);
}

void PhysicsWorld::EndPairsOf(Collider& collider) {
    // The list is taken and emptied before handlers run, so one that comes back here for the same
    // collider finds nothing to end twice. The clear is there because a moved-from vector has no
    // promised content.
    const std::vector<Collider*> partners = std::move(StateOf(collider).partners);
    StateOf(collider).partners.clear();
    if (partners.empty()) {
        return;
    }
    std::vector<Impl::PairKey> keys;
    keys.reserve(partners.size());
    for (Collider* other : partners) {
        keys.push_back(Impl::KeyOf(collider, *other));
        std::erase(StateOf(*other).partners, &collider);
    }
    std::sort(keys.begin(), keys.end()); // the table's order, as a step delivers
    std::vector<ContactEvent> events;
    auto& pairs = impl_->pairs;
    for (const Impl::PairKey& key : keys) {
        const auto it = pairs.find(key);
        assert(it != pairs.end() && "every partner names a pair of the contact table");
        const Impl::Pair& pair = it->second;
        // Pairs that were near without touching end silently, as they have no Enter left to match.
        // An exit sent from here carries no contacts and zero velocity and impulse.
        if (pair.touching) {
            events.push_back({pair.trigger ? ContactEventKind::TriggerExit : ContactEventKind::Exit,
                              Ref<Collider>(pair.a),
                              Ref<Collider>(pair.b),
                              {},
                              Vector3(),
                              Vector3()});
        }
        // Erased before Dispatch, so handlers meet a table without these pairs.
        pairs.erase(it);
    }
    Dispatch(events);
}

void PhysicsWorld::Dispatch(const std::vector<ContactEvent>& events) {
    // Reused from event to event; handlers may dispatch again, which uses its own.
    std::vector<Ref<Component>> receivers;
    Collision collision;
    for (const ContactEvent& event : events) {
        for (int side = 0; side < 2; ++side) {
            // Each event is told from both sides, first a's and then b's; a reference to a
            // destroyed collider yields null.
            Collider* self = (side == 0 ? event.a : event.b).get();
            Collider* other = (side == 0 ? event.b : event.a).get();
            if (!self || !other) {
                break; // destroyed by an earlier handler
            }
            const bool trigger = event.kind == ContactEventKind::TriggerEnter ||
                                 event.kind == ContactEventKind::TriggerExit;
            if (!trigger) {
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                // The reported object is the body's when there is one, so touching a child
                // collider names the object that carries the body.
                collision.gameObject = collision.rigidbody ? &collision.rigidbody->sceneObject()
                                                           : &other->sceneObject();
                collision.transform = &collision.gameObject->transform();
                // Events are stored from a's side, so b's listeners get the reverse: a velocity of
                // (0, -5, 0) becomes (0, 5, 0). The contacts are copied afresh for each side, so
                // the sign is not applied twice.
                const float sign = side == 0 ? 1.0f : -1.0f;
                collision.relativeVelocity = event.relativeVelocity * sign;
                collision.impulse = event.impulse * sign;
                collision.contacts = event.contacts;
                for (ContactPoint& point : collision.contacts) {
                    point.normal *= sign;
                    point.thisCollider = self;
                    point.otherCollider = other;
                }
            }
            ReceiversOf(*self, receivers);
            for (const Ref<Component>& ref : receivers) {
                Component* receiver = ref.get();
                // Asked again before each call, since an earlier handler may have destroyed the
                // receiver or the other collider. A Stay event may exist for one listener alone,
                // hence the override test on each receiver.
                if (!receiver || !Receives(*receiver) || !(side == 0 ? event.b : event.a) ||
                    (event.kind == ContactEventKind::Stay &&
                     !receiver->Overrides(kHookCollisionStay))) {
                    continue;
                }
                switch (event.kind) {
                case ContactEventKind::Enter:
                    Scene::Call(*receiver, "OnCollisionEnter",
                                [&] { receiver->OnCollisionEnter(collision); });
                    break;
                case ContactEventKind::Stay:
                    Scene::Call(*receiver, "OnCollisionStay",
                                [&] { receiver->OnCollisionStay(collision); });
                    break;
                case ContactEventKind::Exit:
                    Scene::Call(*receiver, "OnCollisionExit",
                                [&] { receiver->OnCollisionExit(collision); });
                    break;
                case ContactEventKind::TriggerEnter:
                    Scene::Call(*receiver, "OnTriggerEnter",
                                [&] { receiver->OnTriggerEnter(*other); });
                    break;
                case ContactEventKind::TriggerExit:
                    Scene::Call(*receiver, "OnTriggerExit",
                                [&] { receiver->OnTriggerExit(*other); });
                    break;
                }
            }
        }
    }
}

} // namespace engine
