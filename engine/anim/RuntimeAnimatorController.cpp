#include "engine/anim/RuntimeAnimatorController.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/core/AssetCache.h"

namespace engine {

const AnimatorState* AnimatorControllerLayer::FindState(const std::string& state) const {
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const AnimatorState& s) { return s.name == state; });
    return found == states.end() ? nullptr : &*found;
}

AnimatorState& AnimatorControllerLayer::AddState(std::string state, Ref<AnimationClip> motion) {
    if (FindState(state)) {
        throw std::invalid_argument("layer \"" + name + "\" already has a state \"" + state + "\"");
    }
    states.push_back(AnimatorState{std::move(state), std::move(motion), 1.0f, {}});
    return states.back();
}

Ref<RuntimeAnimatorController> RuntimeAnimatorController::Create(std::string name) {
    auto controller = std::make_unique<RuntimeAnimatorController>();
    controller->name = std::move(name);
    return Ref<RuntimeAnimatorController>(AssetCache::Current().Adopt(std::move(controller)));
}

RuntimeAnimatorController& RuntimeAnimatorController::AddParameter(std::string parameter,
                                                                   AnimatorParameterType type) {
    const bool taken = std::any_of(parameters.begin(), parameters.end(),
                                   [&](const auto& p) { return p.name == parameter; });
    if (parameter.empty() || taken) {
        throw std::invalid_argument("parameter name \"" + parameter + "\" is empty or taken");
    }
    parameters.push_back(AnimatorControllerParameter{std::move(parameter), type, 0.0f, 0, false});
    return *this;
}

RuntimeAnimatorController& RuntimeAnimatorController::AddFloat(std::string parameter, float value) {
    AddParameter(std::move(parameter), AnimatorParameterType::Float);
    parameters.back().defaultFloat = value;
    return *this;
}

RuntimeAnimatorController& RuntimeAnimatorController::AddInt(std::string parameter, int value) {
    AddParameter(std::move(parameter), AnimatorParameterType::Int);
    parameters.back().defaultInt = value;
    return *this;
}

RuntimeAnimatorController& RuntimeAnimatorController::AddBool(std::string parameter, bool value) {
    AddParameter(std::move(parameter), AnimatorParameterType::Bool);
    parameters.back().defaultBool = value;
    return *this;
}

RuntimeAnimatorController& RuntimeAnimatorController::AddTrigger(std::string parameter) {
    return AddParameter(std::move(parameter), AnimatorParameterType::Trigger);
}

AnimatorControllerLayer& RuntimeAnimatorController::AddLayer(std::string layer) {
    layers.push_back(AnimatorControllerLayer{std::move(layer), {}, {}, {}});
    return layers.back();
}

} // namespace engine
