#pragma once
// Bullet calls one process-wide function for each new contact point. A world
// installs ours (which combines its colliders' materials) only for the length
// of its own step, inside this scope, and the scope puts back what was there:
// no other world, nor a raw Bullet world beside it, runs another's callback,
// and the callback touches no collider outside the world that steps.

#include <btBulletDynamicsCommon.h>

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

class ContactScope {
public:
    explicit ContactScope(const PhysicsWorld& world);
    ~ContactScope();
    ContactScope(const ContactScope&) = delete;
    ContactScope& operator=(const ContactScope&) = delete;

private:
    ContactAddedCallback previousCallback_;
    const PhysicsWorld* previousWorld_;
};

} // namespace engine::detail
