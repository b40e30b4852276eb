/*
 * Plays a controller's state machines on a transform hierarchy. The controller supplies shared
 * parameters, layers and states, while this component keeps its own parameter values and one
 * playback position per layer, matched to the controller by index. Methods that touch those go
 * through EnsureBound, which rebuilds them when another controller is assigned. Each Evaluate
 * advances every layer, poses its state, then tests transitions against the parameter values that
 * game code has set. AnimatorSystem holds the component between OnEnable and OnDisable.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Gives parameters() something lasting to return by reference when there is no controller.
const std::vector<AnimatorControllerParameter>& NoParameters() {
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}

float ClipLength(const AnimatorState& state) {
    return state.motion ? state.motion->length() : 0.0f;
}
} // namespace

const TypeInfo& Animator::StaticType() {
    static const TypeInfo& type =
        DefineComponent<Animator, Component>("Animator", [](TypeBuilder<Animator>& t) {
            t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
                .Field("speed", &Animator::speed)
                .Method("SetTrigger", &Animator::SetTrigger)
                .Method("ResetTrigger", &Animator::ResetTrigger)
                .Method("Rebind", &Animator::Rebind);
        });
    return type;
}

// Binds lazily, from const getters too, hence the cast. Only the controller's address is compared,
// so after adding parameters or layers to a controller already bound, call Rebind; otherwise the
// index-matched arrays no longer fit it.
void Animator::EnsureBound() const {
    const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
    if (controller == bound_) {
        return;
    }
    bound_ = controller;
    const_cast<Animator*>(this)->Rebind();
}

// Starts over: parameters return to their defaults and each layer to its default state. It fills
// values_ and layers_ in the controller's order, since the rest of the class pairs them by index.
void Animator::Rebind() {
    bound_ = runtimeAnimatorController.get();
    values_.clear();
    layers_.clear();
    if (!bound_) {
        return;
    }
    for (const AnimatorControllerParameter& p : bound_->parameters) {
        values_.push_back(ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool, 0.0f});
    }
    for (const AnimatorControllerLayer& layer : bound_->layers) {
        LayerPlayback playback;
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == layer.defaultState) {
                playback.state = static_cast<int>(i);
            }
        }
        // A default name that matches no state falls back to the first one. A layer without states
        // keeps a negative index, which CurrentState and Evaluate check for.
        if (playback.state < 0 && !layer.states.empty()) {
            playback.state = 0;
        }
        layers_.push_back(playback);
    }
}

// Looks up a value by name and accepts it only if its type is among `kinds`; otherwise it logs a
// warning and returns null. The pointer leads into values_, so it is good only until the next
// Rebind.
Animator::ParameterValue* Animator::Find(const std::string& name,
                                         std::initializer_list<AnimatorParameterType> kinds,
                                         const char* operation) const {
    EnsureBound();
    const auto& params = parameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name != name) {
            continue;
        }
        for (AnimatorParameterType kind : kinds) {
            if (params[i].type == kind) {
                return &values_[i];
            }
        }
        Log::Warning(std::string(operation) + ": parameter \"" + name + "\" of \"" +
                     sceneObject().name() + "\" has another kind");
        return nullptr;
    }
    Log::Warning(std::string(operation) + ": parameter \"" + name + "\" does not exist on \"" +
                 sceneObject().name() + "\"");
    return nullptr;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (ParameterValue* p = Find(name, {AnimatorParameterType::Float}, "SetFloat")) {
        p->f = value;
        // An immediate set also drops the speed built up by damped calls, so a later damped call
        // starts from rest.
        p->velocity = 0.0f;
    }
}

void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    ParameterValue* p = Find(name, {AnimatorParameterType::Float}, "SetFloat");
    if (!p) {
        return;
    }
    if (dampTime <= 0.0f) {
        p->f = value;
        p->velocity = 0.0f;
        return;
    }
    // SmoothDamp reads and updates the velocity kept with the parameter, which makes the approach
    // smooth over successive calls. Each call moves the value by one deltaTime, so it has to be
    // repeated, usually once a frame, to reach the target.
    p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(const std::string& name) const {
    const ParameterValue* p = Find(name, {AnimatorParameterType::Float}, "GetFloat");
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (ParameterValue* p = Find(name, {AnimatorParameterType::Int}, "SetInteger")) {
        p->i = value;
    }
}

int Animator::GetInteger(const std::string& name) const {
    const ParameterValue* p = Find(name, {AnimatorParameterType::Int}, "GetInteger");
    return p ? p->i : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (ParameterValue* p = Find(name, {AnimatorParameterType::Bool}, "SetBool")) {
        p->b = value;
    }
}

bool Animator::GetBool(const std::string& name) const {
    // Triggers are accepted as well, so a caller can see whether one is still waiting to be used.
    const ParameterValue* p =
        Find(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "GetBool");
    return p && p->b;
}

void Animator::SetTrigger(const std::string& name) {
    if (ParameterValue* p = Find(name, {AnimatorParameterType::Trigger}, "SetTrigger")) {
        p->b = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (ParameterValue* p = Find(name, {AnimatorParameterType::Trigger}, "ResetTrigger")) {
        p->b = false;
    }
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
    return controller ? controller->parameters : NoParameters();
}

int Animator::layerCount() const {
    EnsureBound();
    return static_cast<int>(layers_.size());
}

// Null for a layer out of range or one without a state, so callers can pass any index.
const AnimatorState* Animator::CurrentState(int layer) const {
    EnsureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return nullptr;
    }
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    const auto& states = bound_->layers[static_cast<std::size_t>(layer)].states;
    return state >= 0 ? &states[static_cast<std::size_t>(state)] : nullptr;
}

// A negative layer searches them all and takes the first that has the state; otherwise only the
// given layer is searched. Just the playback position changes here: the bones move at the next
// Evaluate.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    EnsureBound();
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        if (layer >= 0 && l != layer) {
            continue;
        }
        const auto& states = bound_->layers[static_cast<std::size_t>(l)].states;
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (states[s].name == stateName) {
                LayerPlayback& playback = layers_[static_cast<std::size_t>(l)];
                playback.state = static_cast<int>(s);
                // Turns a fraction of the clip into seconds: 0.5 of a 2 s clip starts at 1 s.
                // Negative input starts at 0, and so does a state without a clip, whose length is
                // 0.
                playback.time = std::max(normalizedTime, 0.0f) * ClipLength(states[s]);
                return;
            }
        }
    }
    Log::Warning("Play: state \"" + stateName + "\" not found on layer " + std::to_string(layer) +
                 " of \"" + sceneObject().name() + "\"");
}

std::string Animator::GetCurrentStateName(int layer) const {
    const AnimatorState* state = CurrentState(layer);
    return state ? state->name : std::string();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (const AnimatorState* state = CurrentState(layer)) {
        info.name = state->name;
        info.length = ClipLength(*state);
        info.speed = state->speed;
        const float time = layers_[static_cast<std::size_t>(layer)].time;
        // Playback time is not wrapped, so this can pass 1: 5 s into a looping 2 s clip gives 2.5,
        // two full loops and a half.
        info.normalizedTime = info.length > 0.0f ? time / info.length : 0.0f;
    }
    return info;
}

// Tests one condition against the current values. It indexes values_ without binding first, so it
// relies on Evaluate having called EnsureBound. A condition on an unknown parameter is false,
// which blocks its transition.
bool Animator::Holds(const AnimatorCondition& c) const {
    const auto& params = parameters();
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name != c.parameter) {
            continue;
        }
        const ParameterValue& v = values_[i];
        // Integers are compared as floats, so one threshold type serves both kinds.
        const float number =
            params[i].type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            return number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != c.threshold;
        }
    }
    return false;
}

// Takes the first transition in list order whose exit time and conditions are met, and returns
// whether the state changed. The layer must have a current state, since its index is used
// unchecked.
bool Animator::TryTransitions(const AnimatorControllerLayer& layer, LayerPlayback& playback,
                              const std::vector<AnimatorStateTransition>& transitions,
                              bool fromAnyState) {
    const AnimatorState& current = layer.states[static_cast<std::size_t>(playback.state)];
    const float length = ClipLength(current);
    // A state with no clip, or one of zero length, counts as finished, so exit times up to 1 pass
    // at once. With a 2 s clip, an exit time of 0.75 passes from 1.5 s on.
    const float normalized = length > 0.0f ? playback.time / length : 1.0f;
    for (const AnimatorStateTransition& transition : transitions) {
        if (transition.hasExitTime && normalized < transition.exitTime) {
            continue;
        }
        // A transition without conditions holds as soon as its exit time, if it has one, is
        // reached.
        bool holds = true;
        for (const AnimatorCondition& condition : transition.conditions) {
            holds = holds && Holds(condition);
        }
        if (!holds) {
            continue;
        }
        // The destination is looked up before any trigger is cleared, so a transition that leads
        // nowhere spends no trigger and the next in the list is tried.
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            // A transition from any state does not restart the state it leads to.
            if (layer.states[s].name != transition.destination ||
                (fromAnyState && static_cast<int>(s) == playback.state)) {
                continue;
            }
            // Triggers are used up by the transition they fire.
            for (const AnimatorCondition& condition : transition.conditions) {
                for (std::size_t i = 0; i < parameters().size(); ++i) {
                    if (parameters()[i].name == condition.parameter &&
                        parameters()[i].type == AnimatorParameterType::Trigger) {
                        values_[i].b = false;
                    }
                }
            }
            playback.state = static_cast<int>(s);
            // The new state starts from its beginning; time the old state ran past its exit point
            // is not carried over.
            playback.time = 0.0f;
            return true;
        }
    }
    return false;
}

// Layers run in order and each writes its pose straight to the bones, so where two layers animate
// the same bone the later one wins.
void Animator::Evaluate(float deltaTime) {
    EnsureBound();
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        LayerPlayback& playback = layers_[l];
        const AnimatorControllerLayer& layer = bound_->layers[l];
        if (playback.state < 0) {
            continue;
        }
        // Stays bound to the old state after a transition changes playback.state, and its own
        // transitions are read through it below.
        const AnimatorState& from = layer.states[static_cast<std::size_t>(playback.state)];
        playback.time += deltaTime * speed * from.speed;
        // The state left this frame still shows its last pose (a clip that
        // ends reaches its end), then the new state starts.
        Pose(from, playback.time);
        // Transitions from any state come first, and the state's own are tried only if none of
        // those fired. So a layer changes state at most once per call.
        if (TryTransitions(layer, playback, layer.anyStateTransitions, true) ||
            TryTransitions(layer, playback, from.transitions, false)) {
            Pose(layer.states[static_cast<std::size_t>(playback.state)], playback.time);
        }
    }
}

void Animator::Pose(const AnimatorState& state, float time) {
    const AnimationClip* clip = state.motion.get();
    if (!clip) {
        return;
    }
    const float length = clip->length();
    if (length > 0.0f) {
        // A looping clip wraps, so 2.5 s into a 2 s clip samples 0.5 s, and exactly 2 s samples
        // the start. Other clips stay at their end. Only this local copy changes; the layer's
        // playback time keeps growing for exit times.
        time = clip->loop ? std::fmod(time, length) : std::min(time, length);
    }
    clip->SampleAnimation(transform(), time);
}

// Registration lasts only while the component is enabled, so each Add is paired with the Remove in
// OnDisable.
void Animator::OnEnable() {
    AnimatorSystem::Current().Add(*this);
}
void Animator::OnDisable() {
    AnimatorSystem::Current().Remove(*this);
}

} // namespace engine
