/*
 * Checks how touch records turn into health changes on the objects touched. Setting health applies
 * the delta once, to the controller found from the record's collider, and remembers that
 * controller for the next touch. Adding and removing collisions maintains a tracked set instead,
 * which is drained at every physics step in proportion to the time scale. The tests build their
 * records by hand, except the last, where a trigger sensor supplies them through bound listeners.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/object/ToolkitWorldFixture.h"
#include "toolkit/object/CollisionHealthController.h"
#include "toolkit/object/ObjectTriggerPhysics.h"

namespace toolkit {
namespace {

using engine::Vector3;
using CollisionData = ObjectCollisionPhysics::CollisionData;

// A body with health whose collider sits on a child, and a damaging controller.
class CollisionHealthControllerTest : public testing::ToolkitWorldFixture {
protected:
    // Makes a new record each time, so a match between two touches can come only from the
    // collider. The fixture owns the records, and holding them by pointer keeps the references
    // valid as the vector grows.
    engine::Ref<CollisionData> Touch(engine::Collider* collider) {
        auto& data = records.emplace_back(std::make_unique<CollisionData>());
        data->OtherCollider = engine::Ref<engine::Collider>(collider);
        return engine::Ref<CollisionData>(data.get());
    }
    // Health sits on the root and the collider on a child, so the controller has to be searched
    // for from the collider. Without gravity the body stays where it is put.
    engine::SceneObject& AddVictim(const std::string& name, const Vector3& position) {
        auto& root = scene().CreateObject(name);
        root.transform().SetPosition(position);
        root.AddComponent<ObjectHealthController>();
        root.AddComponent<engine::Rigidbody>().useGravity = false;
        auto& part = scene().CreateObject(name + "Part", &root.transform());
        part.AddComponent<engine::SphereCollider>();
        return root;
    }
    static engine::Collider* PartCollider(engine::SceneObject& victim) {
        return victim.GetComponentInChildren<engine::Collider>();
    }

    std::vector<std::unique_ptr<CollisionData>> records;
    // The order matters: the next member is looked up on this object.
    engine::SceneObject& victim = AddVictim("Victim", Vector3(0, 5, 0));
    ObjectHealthController& health = *victim.GetComponent<ObjectHealthController>();
    CollisionHealthController& damage =
        scene().CreateObject("Damage").AddComponent<CollisionHealthController>();
};

TEST_F(CollisionHealthControllerTest, SetHealthChangesTheNearestControllerAndCachesIt) {
    damage.HealthDelta = -25;
    damage.SetHealth(Touch(PartCollider(victim)));
    EXPECT_EQ(health.Health(), 75.0f);
    // The cache answers for the same collider even once its controller moved away.
    auto& second = victim.AddComponent<ObjectHealthController>();
    // The first controller goes from 75 to 50, while the one just added stays at 100.
    damage.SetHealth(Touch(PartCollider(victim)));
    EXPECT_EQ(health.Health(), 50.0f);
    EXPECT_EQ(second.Health(), 100.0f);
}

TEST_F(CollisionHealthControllerTest, AnEmptyOrControllerlessTouchChangesNothing) {
    damage.HealthDelta = -25;
    damage.SetHealth(Touch(nullptr)); // no collider never matches an empty cache
    damage.SetHealth(engine::Ref<CollisionData>());
    damage.SetHealth(Touch(floor->GetComponent<engine::Collider>())); // no health anywhere
    damage.AddCollision(Touch(floor->GetComponent<engine::Collider>()));
    damage.RemoveCollision(Touch(PartCollider(victim))); // not tracked
    // The floor is tracked although it has no health, so these steps also check that the drain
    // passes over it.
    Step(2);
    EXPECT_EQ(health.Health(), 100.0f);
}

TEST_F(CollisionHealthControllerTest, ADestroyedCachedControllerIsLookedUpAgain) {
    damage.HealthDelta = -10;
    damage.SetHealth(Touch(PartCollider(victim)));
    auto& fresh = victim.AddComponent<ObjectHealthController>();
    // The first call has filled the cache with this controller, and it is now gone, so the next
    // call must search again and finds the fresh one: 100 - 10 = 90. The fixture's health
    // reference must not be used after this.
    engine::DestroyImmediate(health);
    damage.SetHealth(Touch(PartCollider(victim)));
    EXPECT_EQ(fresh.Health(), 90.0f);
}

TEST_F(CollisionHealthControllerTest, ContinuousDamageScalesWithTheTimeScalePerStep) {
    damage.HealthDelta = -1;
    damage.AddCollision(Touch(PartCollider(victim)));
    damage.AddCollision(Touch(PartCollider(victim))); // already tracked: once per step
    engine::Time::SetTimeScale(0.5f);
    // At half speed each 0.04 s frame advances the game by one 0.02 s step. Each step takes 1 x
    // 0.5, so four take 2; counting the repeated collider twice would leave 96.
    world.Step(4, 0.04f); // four steps of 0.02 s
    EXPECT_FLOAT_EQ(health.Health(), 98.0f);
    // A new record for the same collider is enough to end the tracking.
    damage.RemoveCollision(Touch(PartCollider(victim)));
    world.Step(4, 0.04f);
    EXPECT_FLOAT_EQ(health.Health(), 98.0f);
}

TEST_F(CollisionHealthControllerTest, DestroyedTouchersStopDrainingAndTheOthersGoOn) {
    auto& other = AddVictim("Other", Vector3(3, 5, 0));
    auto& otherHealth = *other.GetComponent<ObjectHealthController>();
    auto& third = AddVictim("Third", Vector3(6, 5, 0));
    damage.HealthDelta = -1;
    damage.AddCollision(Touch(PartCollider(victim)));
    damage.AddCollision(Touch(PartCollider(other)));
    damage.AddCollision(Touch(PartCollider(third)));
    // A listener that destroys the next tracked object mid-walk.
    const engine::Ref<engine::SceneObject> thirdRef(&third);
    health.OnHealthChanged.AddListener([&](float, float) {
        if (engine::SceneObject* alive = thirdRef.get()) {
            engine::DestroyImmediate(*alive);
        }
    });
    Step(1);
    engine::Destroy(victim);
    Step(3);
    // One step before the victim is destroyed and three after it take 1 each, so 100 becomes 96.
    EXPECT_FLOAT_EQ(otherHealth.Health(), 96.0f); // every step, whatever happened to the others
}

TEST_F(CollisionHealthControllerTest, BoundToATriggerTheZoneDamagesWhileTheBodyIsInside) {
    // Centred on the victim, so the two overlap from the start.
    auto& zone = AddStaticBox("Zone", Vector3(0, 5, 0), Vector3(4, 4, 4));
    zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto& sensor = zone.AddComponent<ObjectTriggerPhysics>();
    auto& damageObject = damage.sceneObject();
    // Enter and exit have to be bound as a pair: the drain goes on for as long as the collider is
    // tracked, and only the exit call ends that.
    sensor.OnCollisionEnterEvent.AddBoundListener({engine::Ref<engine::SceneObject>(&damageObject),
                                                   "CollisionHealthController", "AddCollision"});
    sensor.OnCollisionExitEvent.AddBoundListener({engine::Ref<engine::SceneObject>(&damageObject),
                                                  "CollisionHealthController", "RemoveCollision"});
    damage.HealthDelta = -5;
    Step(3); // enters in the first step's physics; damaged from the second step on
    // Two damaging steps of 5 out of the three.
    EXPECT_FLOAT_EQ(health.Health(), 90.0f);
    victim.transform().SetPosition(Vector3(0, 50, 0));
    Step(3);
    // The first step after the move still drains, because the exit is found only in that step's
    // physics; the other two take nothing.
    EXPECT_FLOAT_EQ(health.Health(), 85.0f); // one more step before the exit
}

} // namespace
} // namespace toolkit
