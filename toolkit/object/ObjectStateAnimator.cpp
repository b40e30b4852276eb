/*
 * Keeps an Animator's parameters in line with a selected named state. Awake looks up the animator
 * and indexes the states by name; Update turns the active name into an index through that map and
 * evaluates the state found, or the default. Update depends on Awake having run, and a state added
 * or renamed afterwards is not found under its new name.
 */
#include "toolkit/object/ObjectStateAnimator.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectStateAnimator::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectStateAnimator, Behaviour>(
        "ObjectStateAnimator", [](engine::TypeBuilder<ObjectStateAnimator>& t) {
            t.Field("States", &ObjectStateAnimator::States)
                .Field("Default", &ObjectStateAnimator::Default)
                .Field("UseDefaultState", &ObjectStateAnimator::UseDefaultState)
                .Property("ActiveState", &ObjectStateAnimator::ActiveState,
                          &ObjectStateAnimator::SetActiveState);
        });
    return type;
}

void ObjectStateAnimator::State::Evaluate(engine::Animator& target) const {
    for (const FloatParameter& parameter : Floats) {
        parameter.Evaluate(target);
    }
    for (const BoolParameter& parameter : Booleans) {
        parameter.Evaluate(target);
    }
    for (const IntParameter& parameter : Integers) {
        parameter.Evaluate(target);
    }
}

void ObjectStateAnimator::Awake() {
    animator = engine::Ref<engine::Animator>(sceneObject().GetComponent<engine::Animator>());
    if (!animator) {
        engine::Log::Error("ObjectStateAnimator on \"" + name() + "\": no Animator on the object");
    }
    for (std::size_t i = 0; i < States.size(); ++i) {
        // emplace leaves an existing entry alone: for names A, B, A the map holds A at 0 and B at
        // 1, and index 2 is reported.
        if (!stateMap.emplace(States[i].name, i).second) {
            engine::Log::Warning("ObjectStateAnimator on \"" + name() + "\": state " +
                                 std::to_string(i) + " repeats the name \"" + States[i].name +
                                 "\" and is skipped");
        }
    }
}

void ObjectStateAnimator::Update() {
    engine::Animator* target = animator.get();
    if (!target) {
        return;
    }
    // An empty name means no selection, even if a state with an empty name was indexed.
    const auto found = activeState_.empty() ? stateMap.end() : stateMap.find(activeState_);
    // The map holds indices, so this check covers a States list that has become shorter since
    // Awake.
    if (found != stateMap.end() && found->second < States.size()) {
        States[found->second].Evaluate(*target);
    } else if (UseDefaultState) {
        Default.Evaluate(*target);
    }
}

} // namespace toolkit
