#pragma once
// What an animator plays: named parameters with defaults, and layers of named
// states, each optionally playing a clip, with transitions to other states
// when conditions on the parameters hold (and, if asked, once the state has
// played to an exit time). Transitions switch at once. Controllers come from
// code or from a JSON file (see Load).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/JsonCodec.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false; // bools and triggers
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destination;                   // state name on the same layer
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> motion; // empty: the state poses nothing
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState; // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions; // from whatever state is current

    const AnimatorState* FindState(const std::string& state) const;
    AnimatorState& AddState(std::string state, Ref<AnimationClip> motion = {});
};

class RuntimeAnimatorController final : public Object {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // A controller owned for the rest of the process.
    static Ref<RuntimeAnimatorController> Create(std::string name);
    // The controller file at an assets-relative path, cached; throws SceneFileError:
    //  {"controller": "Walker",
    //   "parameters": [{"name": "Speed", "type": "Float" | "Int" | "Bool" | "Trigger",
    //                   "default": 0}],
    //   "layers": [{"name": "Base", "defaultState": "Idle",
    //     "states": [{"name": "Idle", "motion": {"asset": "anim/idle.json"}, "speed": 1,
    //       "transitions": [{"destination": "Walk", "hasExitTime": false, "exitTime": 1,
    //         "conditions": [{"mode": "If" | "IfNot" | "Greater" | "Less" | "Equals" |
    //                         "NotEqual", "parameter": "Speed", "threshold": 0.1}]}]}],
    //     "anyStateTransitions": [...]}]}
    // States, destinations, condition parameters and the default state must exist.
    static Ref<RuntimeAnimatorController> Load(std::string_view assetPath);

    RuntimeAnimatorController& AddParameter(std::string parameter, AnimatorParameterType type);
    RuntimeAnimatorController& AddFloat(std::string parameter, float defaultValue);
    RuntimeAnimatorController& AddInt(std::string parameter, int defaultValue);
    RuntimeAnimatorController& AddBool(std::string parameter, bool defaultValue);
    RuntimeAnimatorController& AddTrigger(std::string parameter);
    AnimatorControllerLayer& AddLayer(std::string layer);

    // How files name it ({"asset": path}; null for a controller made in code).
    const nlohmann::json& description() const { return description_; }
    void SetDescription(nlohmann::json description) { description_ = std::move(description); }

private:
    nlohmann::json description_;
};

// {"asset": "anim/walker.json"}; null for none.
template <> struct JsonCodec<Ref<RuntimeAnimatorController>> {
    static void Read(const nlohmann::json& json, Ref<RuntimeAnimatorController>& value,
                     ReadContext& context);
    static nlohmann::json Write(const Ref<RuntimeAnimatorController>& value, WriteContext& context);
};

} // namespace engine
