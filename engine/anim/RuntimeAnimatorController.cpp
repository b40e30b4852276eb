/*
 * Builds animator controllers, either step by step from code or from a JSON document. Both ways go
 * through the same AddParameter, AddLayer and AddState calls, which throw on a bad or duplicate
 * parameter name or a duplicate state name; the file reader catches those exceptions and reports
 * them in its ReadContext instead. A file's parameters are read before its layers, and a layer's
 * destinations are checked after its states. Create and Load return references, and the codec at
 * the end lets other files refer to a controller by its asset description.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "engine/anim/AnimationAssetFile.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/AssetCache.h"

namespace engine {

namespace {
// Maps a string member to an enum through a table of names. A missing member leaves `value` as the
// caller set it, so the caller's initial value is the default; an unknown name reports the
// accepted ones and leaves it unchanged too.
template <typename Enum, std::size_t N>
void ReadName(const nlohmann::json& json, const char* member,
              const std::array<std::pair<std::string_view, Enum>, N>& names, Enum& value,
              ReadContext& context) {
    if (!json.contains(member)) {
        return;
    }
    ReadContext::Scope scope(context, member);
    const auto found = std::find_if(names.begin(), names.end(), [&](const auto& entry) {
        // The is_string test must come first, since get<std::string> throws on other JSON types. A
        // number therefore gets the same "expected one of" error as a misspelt name.
        return json[member].is_string() && json[member].template get<std::string>() == entry.first;
    });
    if (found == names.end()) {
        std::string known;
        for (const auto& entry : names) {
            known += (known.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        }
        context.Error("expected one of " + known);
        return;
    }
    value = found->second;
}

// The spellings files use for parameter types. An enumerator without a row here cannot be named in
// a file, and the array size has to grow with the rows.
constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> kParameterTypes{{
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
}};

constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kConditionModes{{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

// Reads a controller file; names that must exist are checked once all are read.
class ControllerReader {
public:
    ControllerReader(RuntimeAnimatorController& controller, ReadContext& context)
        : controller_(controller), context_(context) {}

    void Read(const nlohmann::json& document) {
        if (!detail::ExpectMembers(document, {"controller", "parameters", "layers"},
                                   "an animator controller", context_)) {
            return;
        }
        if (!document.contains("controller")) {
            // There is no return here, so the parameters and layers are still read and checked
            // after this error.
            context_.Error("expected an animator controller {\"controller\": name, ...}");
        }
        detail::ReadMember(document, "controller", controller_.name, context_);
        // Parameters come before layers because each condition is checked against the parameters
        // already in the controller.
        detail::ForEachElement(document, "parameters", context_,
                               [&](const nlohmann::json& json) { ReadParameter(json); });
        detail::ForEachElement(document, "layers", context_,
                               [&](const nlohmann::json& json) { ReadLayer(json); });
    }

private:
    void ReadParameter(const nlohmann::json& json) {
        if (!detail::ExpectMembers(json, {"name", "type", "default"}, "a parameter", context_)) {
            return;
        }
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        detail::ReadMember(json, "name", name, context_);
        ReadName(json, "type", kParameterTypes, type, context_);
        // A missing name is still empty at this point, and AddParameter rejects it just like a
        // duplicate. The return in the handler matters: without a new entry, back() below would be
        // an earlier parameter, or nothing at all.
        try {
            controller_.AddParameter(name, type);
        } catch (const std::invalid_argument& error) {
            ReadContext::Scope scope(context_, "name");
            context_.Error(error.what());
            return;
        }
        AnimatorControllerParameter& parameter = controller_.parameters.back();
        if (type == AnimatorParameterType::Float) {
            detail::ReadMember(json, "default", parameter.defaultFloat, context_);
        } else if (type == AnimatorParameterType::Int) {
            detail::ReadMember(json, "default", parameter.defaultInt, context_);
        } else {
            detail::ReadMember(json, "default", parameter.defaultBool, context_);
        }
    }

    void ReadLayer(const nlohmann::json& json) {
        // The layer is appended before its shape is checked and gets its name afterwards, so a
        // malformed one stays in the list, unnamed. The reference holds throughout this method
        // because nothing it calls adds another layer.
        AnimatorControllerLayer& layer = controller_.AddLayer("");
        if (!detail::ExpectMembers(json, {"name", "defaultState", "states", "anyStateTransitions"},
                                   "a layer", context_)) {
            return;
        }
        detail::ReadMember(json, "name", layer.name, context_);
        detail::ReadMember(json, "defaultState", layer.defaultState, context_);
        detail::ForEachElement(json, "states", context_,
                               [&](const nlohmann::json& state) { ReadState(layer, state); });
        ReadTransitions(json, "anyStateTransitions", layer.anyStateTransitions);
        // This has to follow the states: "Idle" may name "Walk" as a destination although "Walk"
        // is listed after it.
        CheckStateNames(layer, json);
    }

    void ReadState(AnimatorControllerLayer& layer, const nlohmann::json& json) {
        if (!detail::ExpectMembers(json, {"name", "motion", "speed", "transitions"}, "a state",
                                   context_)) {
            return;
        }
        std::string name;
        detail::ReadMember(json, "name", name, context_);
        // Points into layer.states, so it is good only until the next AddState. The reads below
        // fill in this state alone and add no other.
        AnimatorState* state = nullptr;
        try {
            state = &layer.AddState(name);
        } catch (const std::invalid_argument& error) {
            ReadContext::Scope scope(context_, "name");
            context_.Error(error.what());
            return;
        }
        detail::ReadMember(json, "motion", state->motion, context_);
        detail::ReadMember(json, "speed", state->speed, context_);
        ReadTransitions(json, "transitions", state->transitions);
    }

    // Fills `transitions` in file order. Destinations are only stored here; CheckStateNames looks
    // them up later.
    void ReadTransitions(const nlohmann::json& json, const char* member,
                         std::vector<AnimatorStateTransition>& transitions) {
        detail::ForEachElement(json, member, context_, [&](const nlohmann::json& element) {
            AnimatorStateTransition transition;
            if (detail::ExpectMembers(element,
                                      {"destination", "conditions", "hasExitTime", "exitTime"},
                                      "a transition", context_)) {
                detail::ReadMember(element, "destination", transition.destination, context_);
                detail::ReadMember(element, "hasExitTime", transition.hasExitTime, context_);
                detail::ReadMember(element, "exitTime", transition.exitTime, context_);
                detail::ForEachElement(
                    element, "conditions", context_, [&](const nlohmann::json& condition) {
                        transition.conditions.push_back(ReadCondition(condition));
                    });
            }
            // An element of the wrong shape is appended as well, with default values, after its
            // error has been reported.
            transitions.push_back(std::move(transition));
        });
    }

    AnimatorCondition ReadCondition(const nlohmann::json& json) {
        AnimatorCondition condition;
        if (detail::ExpectMembers(json, {"mode", "parameter", "threshold"}, "a condition",
                                  context_)) {
            ReadName(json, "mode", kConditionModes, condition.mode, context_);
            detail::ReadMember(json, "parameter", condition.parameter, context_);
            detail::ReadMember(json, "threshold", condition.threshold, context_);
            // A condition without a parameter name fails here too, as AddParameter never lets an
            // empty name into the controller.
            RequireParameter(condition.parameter);
        }
        return condition;
    }

    void RequireParameter(const std::string& name) {
        const auto& parameters = controller_.parameters;
        if (std::none_of(parameters.begin(), parameters.end(),
                         [&](const auto& p) { return p.name == name; })) {
            ReadContext::Scope scope(context_, "parameter");
            context_.Error("no parameter \"" + name + "\"");
        }
    }

    // Once a layer's states are all read: every state it names must exist.
    void CheckStateNames(const AnimatorControllerLayer& layer, const nlohmann::json& json) {
        // An empty default state is allowed and means the first state, so only a given name is
        // looked up.
        if (!layer.defaultState.empty() && !layer.FindState(layer.defaultState)) {
            ReadContext::Scope scope(context_, "defaultState");
            context_.Error("no state \"" + layer.defaultState + "\" on this layer");
        }
        // Walks the JSON a second time rather than the states already built, so a wrong
        // destination is reported while its own element is being visited. It also covers the
        // transitions of a state that was refused as a duplicate and never reached the layer.
        const auto checkDestinations = [&](const nlohmann::json& owner) {
            detail::ForEachElement(owner, "transitions", context_,
                                   [&](const nlohmann::json& t) { CheckDestination(layer, t); });
        };
        detail::ForEachElement(json, "states", context_, checkDestinations);
        detail::ForEachElement(json, "anyStateTransitions", context_,
                               [&](const nlohmann::json& t) { CheckDestination(layer, t); });
    }

    void CheckDestination(const AnimatorControllerLayer& layer, const nlohmann::json& json) {
        if (!json.is_object()) {
            return; // reported while reading
        }
        // Unlike the other members of a transition, the destination has no usable default, so a
        // missing or non-string one is an error.
        if (!json.contains("destination") || !json["destination"].is_string()) {
            ReadContext::Scope scope(context_, "destination");
            context_.Error("a transition needs a \"destination\" state");
            return;
        }
        const std::string name = json["destination"].get<std::string>();
        if (!layer.FindState(name)) {
            ReadContext::Scope scope(context_, "destination");
            context_.Error("no state \"" + name + "\" on this layer");
        }
    }

    // Both are borrowed from the caller and must outlive the reader.
    RuntimeAnimatorController& controller_;
    ReadContext& context_;
};
} // namespace

// Linear search by exact name, null when there is none. The pointer refers into `states`, so
// adding a state can invalidate it.
const AnimatorState* AnimatorControllerLayer::FindState(const std::string& state) const {
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const AnimatorState& s) { return s.name == state; });
    return found == states.end() ? nullptr : &*found;
}

// Names are unique per layer because FindState would only ever return the first of two. The
// returned reference lasts until the next AddState, which may move the states; finish setting up
// one state before adding another.
AnimatorState& AnimatorControllerLayer::AddState(std::string state, Ref<AnimationClip> motion) {
    if (FindState(state)) {
        throw std::invalid_argument("layer \"" + name + "\" already has a state \"" + state + "\"");
    }
    states.push_back(AnimatorState{std::move(state), std::move(motion), 1.0f, {}});
    return states.back();
}

// Makes a new controller on each call, with no lookup by name: two calls with "Walker" give two
// separate controllers.
Ref<RuntimeAnimatorController> RuntimeAnimatorController::Create(std::string name) {
    auto controller = std::make_unique<RuntimeAnimatorController>();
    controller->name = std::move(name);
    // Ownership passes to the asset cache here, which is what keeps the controller alive after
    // this function returns.
    return Ref<RuntimeAnimatorController>(AssetCache::Current().Adopt(std::move(controller)));
}

Ref<RuntimeAnimatorController> RuntimeAnimatorController::Load(std::string_view assetPath) {
    return detail::LoadAnimationAsset<RuntimeAnimatorController>(
        assetPath, [](const nlohmann::json& document, ReadContext& context) {
            auto controller = std::make_unique<RuntimeAnimatorController>();
            // Problems in the document end up in `context`, not in the result: the lambda returns
            // the controller however far reading got.
            ControllerReader(*controller, context).Read(document);
            return controller;
        });
}

// Checks before it appends, so a throw leaves the controller unchanged. The new parameter is
// always the last one, which AddFloat, AddInt, AddBool and the file reader rely on to set its
// default.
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
    // Safe to use back() here because a refused name has already thrown, so no other parameter's
    // default can be overwritten.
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

// Returns the layer, not the controller, so that states can be added to it; calls do not chain as
// those for parameters do. The reference may dangle after the next AddLayer. Layer names are not
// checked for duplicates.
AnimatorControllerLayer& RuntimeAnimatorController::AddLayer(std::string layer) {
    layers.push_back(AnimatorControllerLayer{std::move(layer), {}, {}, {}});
    return layers.back();
}

void JsonCodec<Ref<RuntimeAnimatorController>>::Read(const nlohmann::json& json,
                                                     Ref<RuntimeAnimatorController>& value,
                                                     ReadContext& context) {
    // Passing Load means a reference in a scene file goes through the same cached path as a call
    // from code.
    detail::ReadAssetReference(json, value, context, &RuntimeAnimatorController::Load,
                               "an animator controller");
}

nlohmann::json
JsonCodec<Ref<RuntimeAnimatorController>>::Write(const Ref<RuntimeAnimatorController>& value,
                                                 WriteContext&) {
    // A controller made in code has a null description until SetDescription is called, so it is
    // written just like an empty reference.
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
