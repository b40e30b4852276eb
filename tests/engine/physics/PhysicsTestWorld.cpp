/*
 * Provides the scene and the event recorder that the physics tests share. The world sets the fixed
 * time step, can add a floor and offers helpers that build boxes and spheres with their colliders
 * and bodies. A probe added to an object turns its collision, trigger and joint break callbacks
 * into records in the order they arrive, which a test reads back after stepping. Layer names and
 * registered materials outlive a scene, so the destructor resets them.
 */
#include "tests/engine/physics/PhysicsTestWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/runtime/Time.h"

namespace engine::testing {

const TypeInfo& PhysicsProbe::StaticType() {
    static const TypeInfo& type = DefineComponent<PhysicsProbe, Component>("PhysicsProbe");
    return type;
}

std::vector<std::string> PhysicsProbe::Events() const {
    std::vector<std::string> types;
    for (const Record& record : records) {
        // Stay events are left out because they can repeat from step to step, which would make the
        // list depend on how long a contact lasts.
        if (record.type != "stay") {
            types.push_back(record.type + " " + record.other);
        }
    }
    return types;
}

std::vector<std::string> PhysicsProbe::Events(const std::string& type) const {
    std::vector<std::string> names;
    for (const Record& record : records) {
        if (record.type == type) {
            names.push_back(record.other);
        }
    }
    return names;
}

void PhysicsProbe::OnCollisionEnter(const Collision& c) {
    records.push_back({"enter", c.collider->name(), c.relativeVelocity});
}
void PhysicsProbe::OnCollisionStay(const Collision& c) {
    records.push_back({"stay", c.collider->name(), c.relativeVelocity});
}
void PhysicsProbe::OnCollisionExit(const Collision& c) {
    records.push_back({"exit", c.collider->name(), {}});
}
void PhysicsProbe::OnTriggerEnter(Collider& other) {
    records.push_back({"triggerEnter", other.name(), {}});
}
void PhysicsProbe::OnTriggerExit(Collider& other) {
    records.push_back({"triggerExit", other.name(), {}});
}
void PhysicsProbe::OnJointBreak(float) {
    records.push_back({"jointBreak", "", {}});
}

PhysicsTestWorld::PhysicsTestWorld(bool withFloor) {
    Time::SetFixedDeltaTime(kStep);
    if (withFloor) {
        // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0. A unit box
        // therefore rests with its centre at 0.5.
        floor = &AddStaticBox("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    }
}

PhysicsTestWorld::~PhysicsTestWorld() {
    // Without this, a layer name or material registered by one test would still be found by the
    // next one in the same process.
    Layers::ResetNames();
    PhysicMaterial::ClearRegistry();
}

SceneObject& PhysicsTestWorld::AddStaticBox(const std::string& name, const Vector3& position,
                                            const Vector3& size) {
    SceneObject& object = scene().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

SceneObject& PhysicsTestWorld::AddBox(const std::string& name, const Vector3& position,
                                      const Vector3& size, float mass) {
    // A dynamic box is a static one plus a Rigidbody; the collider is already in place when the
    // body is added.
    SceneObject& object = AddStaticBox(name, position, size);
    object.AddComponent<Rigidbody>().mass = mass;
    return object;
}

SceneObject& PhysicsTestWorld::AddSphere(const std::string& name, const Vector3& position,
                                         float radius, float mass) {
    SceneObject& object = scene().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<SphereCollider>().radius = radius;
    object.AddComponent<Rigidbody>().mass = mass;
    return object;
}

} // namespace engine::testing
