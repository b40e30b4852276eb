/*
 * Builds a looping sway clip from a sine wave and wraps it in a controller. Awake gives that
 * controller to the Animator on the same object, but only if it has none, so an assigned one is
 * kept. Amplitude and period are read while the clip is built, so changing them later has no
 * effect on a controller already made.
 */
#include "sandbox/world/IdleSway.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/SceneObject.h"

namespace sandbox {
namespace {

// Bone paths below the skeleton root and their share of the sway (negative: against the chest).
struct SwayBone {
    const char* path;
    float share;
};
constexpr SwayBone kBones[] = {
    {"Pelvis/Chest", 1.0f},
    {"Pelvis/Chest/Head", -0.7f},
    {"Pelvis/Chest/UpperArm.L", 1.3f},
    {"Pelvis/Chest/UpperArm.R", 1.3f},
};
constexpr int kKeys = 8; // per period

} // namespace

const engine::TypeInfo& IdleSway::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<IdleSway, Behaviour>(
        "IdleSway", [](engine::TypeBuilder<IdleSway>& t) {
            t.Field("amplitude", &IdleSway::amplitude).Field("period", &IdleSway::period);
        });
    return type;
}

engine::Ref<engine::RuntimeAnimatorController> IdleSway::BuildController() const {
    // Written as a negated test so that NaN is refused along with zero and negative periods.
    if (!(period > 0.0f)) {
        throw std::invalid_argument("period must be > 0");
    }
    auto clip = engine::AnimationClip::Create("Sway", true);
    // Runs to kKeys inclusive, giving nine keys: the last falls at the full period, where the sine
    // is back at zero, so the loop closes without a jump.
    for (int key = 0; key <= kKeys; ++key) {
        const float t = period * static_cast<float>(key) / kKeys;
        const float wave = std::sin(2.0f * engine::Mathf::PI * static_cast<float>(key) / kKeys);
        for (const SwayBone& bone : kBones) {
            // With the defaults, key 2 lies at 0.8 s where the wave is 1: the chest turns 3
            // degrees, the head -2.1 and each arm 3.9.
            clip->AddRotationKey(bone.path, t,
                                 engine::Quaternion::Euler({0, 0, amplitude * bone.share * wave}));
        }
    }
    auto controller = engine::RuntimeAnimatorController::Create("Character");
    controller->AddFloat("Legs", 2.0f);
    controller->AddLayer("Base").AddState("Move", clip);
    return controller;
}

void IdleSway::Awake() {
    if (auto* animator = GetComponent<engine::Animator>();
        animator && !animator->runtimeAnimatorController) {
        animator->runtimeAnimatorController = BuildController();
    }
}

} // namespace sandbox
