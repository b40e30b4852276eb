#pragma once
// A headless world with a floor (a static 20 x 1 x 20 box whose top face is
// y = 0), helpers to add bodies, and a probe component that records the
// physics notifications its object receives, so a test reads as a scene, a
// few steps and exact expectations.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine::testing {

class PhysicsProbe : public Component {
    ENGINE_COMPONENT(PhysicsProbe, Component)
public:
    struct Record {
        std::string type;  // "enter", "stay", "exit", "triggerEnter", "triggerExit", "jointBreak"
        std::string other; // the other collider's object name
        Vector3 relativeVelocity;
    };
    std::vector<Record> records;

    // Types of the records except "stay", in order.
    std::vector<std::string> Events() const;
    std::vector<std::string> Events(const std::string& type) const;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnJointBreak(float breakForce) override;
};

class PhysicsTestWorld {
public:
    static constexpr float kStep = 0.02f;

    explicit PhysicsTestWorld(bool withFloor = true);
    ~PhysicsTestWorld();

    World world;
    SceneObject* floor = nullptr;

    PhysicsWorld& physics() { return PhysicsWorld::Current(); }
    Scene& scene() { return world.scene(); }

    SceneObject& AddStaticBox(const std::string& name, const Vector3& position,
                              const Vector3& size);
    SceneObject& AddBox(const std::string& name, const Vector3& position,
                        const Vector3& size = Vector3::one(), float mass = 1.0f);
    SceneObject& AddSphere(const std::string& name, const Vector3& position, float radius = 0.5f,
                           float mass = 1.0f);
    // Frames of exactly one fixed step each.
    void Step(int steps = 1) { world.Step(steps, kStep); }
};

} // namespace engine::testing
