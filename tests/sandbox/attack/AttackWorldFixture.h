#pragma once
// A headless world with helpers for attack tests: static targets on a target
// layer, walls on a wall layer, and a recorder that keeps every hit it takes.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/attack/LessonTypes.h"

namespace sandbox::testing {

class ShotRecorder : public engine::Component, public IDamageable {
    ENGINE_COMPONENT(ShotRecorder, engine::Component)
public:
    std::vector<engine::Ray> rays;
    std::vector<engine::RaycastHit> hits;
    std::vector<float> plainDamage;

    void ApplyDamage(float, const engine::Ray& direction,
                     const engine::RaycastHit& position) override {
        rays.push_back(direction);
        hits.push_back(position);
    }
    void ApplyDamage(float damage) override { plainDamage.push_back(damage); }
};

inline const engine::TypeInfo& ShotRecorder::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ShotRecorder, engine::Component>("Tests.ShotRecorder");
    return type;
}

class AttackWorldFixture : public ::testing::Test {
protected:
    static constexpr int kTargetLayer = 8;
    static constexpr int kWallLayer = 9;
    static constexpr std::uint32_t kTargets = 1u << kTargetLayer;
    static constexpr std::uint32_t kWalls = 1u << kWallLayer;

    AttackWorldFixture() { RegisterSandboxTypes(); }

    // A static cube of `size` metres on `layer` carrying a T.
    template <typename T>
    T& Target(const engine::Vector3& position, float size = 1.0f, int layer = kTargetLayer) {
        auto& object = world.scene().CreateObject("Target");
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {size, size, size};
        return object.AddComponent<T>();
    }

    engine::SceneObject& Wall(const engine::Vector3& position) {
        auto& object = world.scene().CreateObject("Wall");
        object.SetLayer(kWallLayer);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {0.2f, 2, 2};
        return object;
    }

    engine::World world;
};

// The message of the E that `call` throws, "no error" when it throws none.
template <typename E, typename F> std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

} // namespace sandbox::testing
