#pragma once
// A headless world with a floor (top face at y = 0) and one rig character
// standing on it, plus measures the puppet tests read: tilt, pose error,
// drift, and whether every body stayed finite.

#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/runtime/World.h"

namespace engine::testing {

class PuppetScene {
public:
    static constexpr float kStep = 0.02f;

    explicit PuppetScene(const Vector3& position = Vector3());

    World world;
    PuppetTestRig rig;

    Puppet& puppet() { return rig.puppet(); }
    Rigidbody& Body(std::string_view part) { return rig.Body(part); }
    void Run(float seconds);
    // Runs `seconds`, calling `each` after every step.
    template <typename F> void Run(float seconds, F&& each) {
        for (int i = 0; i < Steps(seconds); ++i) {
            Run(kStep);
            each();
        }
    }

    // Degrees between the part's up axis and the world's.
    float Tilt(std::string_view part);
    float PelvisHeight();
    // Largest angle (degrees) between a part's rotation relative to its parent
    // and its bone's rotation relative to the parent bone.
    float PoseError();
    bool AllFinite();

private:
    static int Steps(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }
};

} // namespace engine::testing
