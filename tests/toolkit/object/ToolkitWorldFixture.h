#pragma once
// A headless world with the toolkit's types registered, a floor (a static
// 20 x 1 x 20 box whose top face is y = 0) and helpers to add bodies and
// static boxes, so each test reads as a scene, a few steps and expectations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit::testing {

class ToolkitWorldFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    ToolkitWorldFixture() {
        RegisterToolkitTypes();
        floor = &AddStaticBox("Floor", engine::Vector3(0, -0.5f, 0), engine::Vector3(20, 1, 20));
    }

    // The scene goes before the tests' own members: leaving triggers still
    // raises events that their listeners record.
    void TearDown() override { world.scene().Clear(); }

    engine::SceneObject& AddStaticBox(const std::string& name, const engine::Vector3& position,
                                      const engine::Vector3& size = engine::Vector3::one()) {
        auto& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = size;
        return object;
    }
    engine::SceneObject& AddBox(const std::string& name, const engine::Vector3& position,
                                const engine::Vector3& size = engine::Vector3::one()) {
        auto& object = AddStaticBox(name, position, size);
        object.AddComponent<engine::Rigidbody>();
        return object;
    }
    engine::SceneObject& AddSphere(const std::string& name, const engine::Vector3& position,
                                   float radius = 0.5f, bool body = true) {
        auto& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().radius = radius;
        if (body) {
            object.AddComponent<engine::Rigidbody>();
        }
        return object;
    }
    // Frames of exactly one fixed step each.
    void Step(int steps = 1) { world.Step(steps, kStep); }
    engine::Scene& scene() { return world.scene(); }

    engine::World world;
    engine::SceneObject* floor = nullptr;
};

// Records a sensor's events as "enter Name" / "exit Name" (the other
// collider's object) together with the record each carried.
class SensorLog {
public:
    using CollisionData = ObjectCollisionPhysics::CollisionData;

    explicit SensorLog(ObjectCollisionPhysics& sensor) {
        sensor.OnCollisionEnterEvent.AddListener(
            [this](engine::Ref<CollisionData> data) { Record("enter", data); });
        sensor.OnCollisionExitEvent.AddListener(
            [this](engine::Ref<CollisionData> data) { Record("exit", data); });
    }

    std::vector<std::string> events;
    std::vector<const CollisionData*> records;

private:
    void Record(const char* what, const engine::Ref<CollisionData>& data) {
        const engine::Collider* other = data ? data->OtherCollider.get() : nullptr;
        events.push_back(std::string(what) + " " + (other ? other->sceneObject().name() : "-"));
        records.push_back(data.get());
    }
};

} // namespace toolkit::testing
