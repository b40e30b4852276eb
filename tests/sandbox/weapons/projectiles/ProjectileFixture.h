#pragma once
// Flying projectiles for tests: a weightless ball with a sphere collider that
// carries the projectile, launched at whatever the test puts in its way, and
// explosion receivers that keep every blast they take. Mixed into the world
// fixture a test needs (attack targets or sandbox characters and props).

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/weapons/projectiles/Projectile.h"
#include "sandbox/world/IDemageble.h"

namespace sandbox::testing {

struct Blast {
    float force = 0.0f;
    engine::Vector3 point;
    float radius = 0.0f;
};

class ExplosionRecorder : public engine::Component, public IDemageble {
    ENGINE_COMPONENT(ExplosionRecorder, engine::Component)
public:
    std::vector<Blast> blasts;

    void AddImpulse(engine::Vector3, float, float) override {}
    void Explosion(float ExplosionForce, engine::Vector3 hitPoint, float Radius) override {
        blasts.push_back({ExplosionForce, hitPoint, Radius});
    }
};

inline const engine::TypeInfo& ExplosionRecorder::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ExplosionRecorder, engine::Component>("Tests.ExplosionRecorder");
    return type;
}

// Writes each hook call, by name, to a journal the test owns (the projectile
// itself is gone once disposed of).
class RecordingProjectile : public Code::Source::Lessons::Projectile {
    ENGINE_COMPONENT(RecordingProjectile, Code::Source::Lessons::Projectile)
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void OnProjectileDispose() override { Write("Dispose"); }
    void OnAnyCollision(const engine::Collision&) override { Write("Any"); }
    void OnOtherCollision(const engine::Collision&) override { Write("Other"); }
    void OnTargetCollision(const engine::Collision&, IDemageble&) override { Write("Target"); }

private:
    void Write(const char* hook) {
        if (journal != nullptr) {
            journal->push_back(hook);
        }
    }
};

inline const engine::TypeInfo& RecordingProjectile::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<RecordingProjectile, Code::Source::Lessons::Projectile>(
            "Tests.RecordingProjectile");
    return type;
}

template <typename Base> class ProjectileFlight : public Base {
protected:
    static constexpr float kStep = 0.02f;       // seconds per frame
    static constexpr float kBallRadius = 0.25f; // metres

    // A projectile T on a ball at `position` moving at `velocity`, its body wired in.
    template <typename T>
    T& Launch(const engine::Vector3& position, const engine::Vector3& velocity) {
        engine::SceneObject& ball = this->world.scene().CreateObject("Projectile");
        ball.SetActive(false);
        ball.transform().SetPosition(position);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        ball.AddComponent<engine::SphereCollider>().radius = kBallRadius;
        T& projectile = ball.AddComponent<T>();
        projectile._projectileRigidbody = &body;
        ball.SetActive(true);
        body.SetVelocity(velocity);
        return projectile;
    }

    // A static 1 m cube carrying a T at `position`.
    template <typename T> T& Block(const engine::Vector3& position) {
        return Block(position).template AddComponent<T>();
    }
    engine::SceneObject& Block(const engine::Vector3& position) {
        engine::SceneObject& object = this->world.scene().CreateObject("Block");
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
        return object;
    }

    // Steps until `done` holds, at most `seconds`; returns whether it held.
    template <typename F> bool FlyUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            if (done()) {
                return true;
            }
            this->world.Frame(kStep);
        }
        return done();
    }

    // Physics steps alone until `done` holds, at most `seconds`: what a contact
    // disposed of stays readable until the next frame ends.
    template <typename F> bool StepPhysicsUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds; t += kStep) {
            if (done()) {
                return true;
            }
            engine::Physics::Simulate(kStep);
        }
        return done();
    }

    // A contact with `other` as the physics layer would report it.
    static engine::Collision ContactWith(engine::SceneObject& other) {
        engine::Collision collision;
        collision.gameObject = &other;
        collision.transform = &other.transform();
        collision.collider = other.GetComponent<engine::Collider>();
        return collision;
    }

    // Scene objects named `name` now in the scene.
    std::vector<engine::SceneObject*> Named(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* object : this->world.scene().AllObjects()) {
            if (object->name() == name) {
                found.push_back(object);
            }
        }
        return found;
    }
};

} // namespace sandbox::testing
