#pragma once
// Plays a controller on the bones below its object: parameter values (set by
// game code, starting at the controller's defaults), and per layer the
// current state, its time, and transitions taken when their conditions hold.
// The animator system evaluates every enabled animator once per frame after
// Update: time advances, transitions fire (consuming their triggers) and the
// current states' clips pose the bones. Misnamed parameters and states are
// logged as warnings and ignored, as game code expects.

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f; // played fraction of the clip (grows past 1 when looping)
    float length = 0.0f;         // seconds of the clip (0 without one)
    float speed = 1.0f;
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator, Component)
public:
    Ref<RuntimeAnimatorController> runtimeAnimatorController;
    float speed = 1.0f; // multiplies the playback of every state

    void SetFloat(const std::string& name, float value);
    // Moves the float towards `value`, smoothed over `dampTime` seconds, by one
    // step of `deltaTime` seconds (call it every frame).
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Sets a trigger until a transition consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // The controller's parameters with their kinds and defaults.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    int layerCount() const;

    // Plays `stateName` on `layer` (-1: the first layer that has it) from
    // `normalizedTime` (a fraction of its clip; negative: from the start).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1.0f);
    std::string GetCurrentStateName(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInState(int layer, const std::string& stateName) const {
        return GetCurrentStateName(layer) == stateName;
    }
    // Back to the controller's defaults and default states.
    void Rebind();
    // One frame of `deltaTime` scaled seconds (the animator system calls it).
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f; // of the damped float
    };
    struct LayerPlayback {
        int state = -1;
        float time = 0.0f; // seconds into the state
    };

    void EnsureBound() const;
    // The value slot of `name` when it exists with one of `kinds`; warns otherwise.
    ParameterValue* Find(const std::string& name,
                         std::initializer_list<AnimatorParameterType> kinds,
                         const char* operation) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool TryTransitions(const AnimatorControllerLayer& layer, LayerPlayback& playback,
                        const std::vector<AnimatorStateTransition>& transitions, bool fromAnyState);
    const AnimatorState* CurrentState(int layer) const;
    // Applies `state`'s clip at `time` seconds of the state to the bones.
    void Pose(const AnimatorState& state, float time);

    mutable const RuntimeAnimatorController* bound_ = nullptr;
    mutable std::vector<ParameterValue> values_;
    mutable std::vector<LayerPlayback> layers_;
};

} // namespace engine
