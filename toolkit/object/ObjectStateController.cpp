/*
 * Moves a selection through a list of states and raises events around each change. SelectNext,
 * SelectPrevious and SetStateName only work out an index and pass it to SetStateIndex, which does
 * the storing and the raising. HasSelection guards these paths, so a stored index outside the list
 * is not repaired by selecting; Awake reports it once.
 */
#include "toolkit/object/ObjectStateController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace toolkit {

const engine::TypeInfo& ObjectStateController::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectStateController, Behaviour>(
        "ObjectStateController", [](engine::TypeBuilder<ObjectStateController>& t) {
            // The field holds the raw stored index, while the StateIndex property below goes
            // through the setter with its clamping and events.
            t.Field("stateIndex", &ObjectStateController::stateIndex)
                .Private()
                .Field("OnBeforeStateChange", &ObjectStateController::OnBeforeStateChange)
                .Field("States", &ObjectStateController::States)
                .Property("StateIndex", &ObjectStateController::StateIndex,
                          &ObjectStateController::SetStateIndex)
                .Property("StateName", &ObjectStateController::StateName,
                          &ObjectStateController::SetStateName)
                .Method("SelectNext", &ObjectStateController::SelectNext)
                .Method("SelectPrevious", &ObjectStateController::SelectPrevious);
        });
    return type;
}

bool ObjectStateController::HasSelection() const {
    return stateIndex >= 0 && stateIndex < static_cast<int>(States.size());
}

void ObjectStateController::SetStateIndex(int value) {
    // This also ensures that States is not empty, so the upper bound of the clamp below is at
    // least 0, as std::clamp needs.
    if (!HasSelection()) {
        return;
    }
    // With three states, 7 becomes 2 and -4 becomes 0.
    const int index = std::clamp(value, 0, static_cast<int>(States.size()) - 1);
    if (index == stateIndex) {
        return;
    }
    // Listeners still read the old index here; those of OnSelect read the new one.
    OnBeforeStateChange.Invoke();
    stateIndex = index;
    States[static_cast<std::size_t>(index)].OnSelect.Invoke();
}

std::string ObjectStateController::StateName() const {
    return HasSelection() ? States[static_cast<std::size_t>(stateIndex)].name : std::string();
}

void ObjectStateController::SetStateName(std::string value) {
    const auto found = std::find_if(States.begin(), States.end(),
                                    [&](const State& state) { return state.name == value; });
    if (found != States.end()) {
        SetStateIndex(static_cast<int>(found - States.begin()));
    }
}

void ObjectStateController::SelectNext() {
    if (HasSelection()) {
        // With three states, index 2 gives (2 + 1) % 3 = 0. The guard keeps the divisor above
        // zero.
        SetStateIndex((stateIndex + 1) % static_cast<int>(States.size()));
    }
}

void ObjectStateController::SelectPrevious() {
    if (HasSelection()) {
        // Zero needs its own case, because SetStateIndex would clamp -1 back to 0 instead of
        // wrapping. With a single state the index stays the same and no event is raised.
        SetStateIndex(stateIndex == 0 ? static_cast<int>(States.size()) - 1 : stateIndex - 1);
    }
}

void ObjectStateController::Awake() {
    for (std::size_t i = 0; i < States.size(); ++i) {
        // Only the states before i are searched, so for names A, B, A the warning comes at index 2
        // alone.
        const auto first = std::find_if(States.begin(), States.begin() + static_cast<long>(i),
                                        [&](const State& s) { return s.name == States[i].name; });
        if (first != States.begin() + static_cast<long>(i)) {
            engine::Log::Warning("ObjectStateController on \"" + name() + "\": state " +
                                 std::to_string(i) + " repeats the name \"" + States[i].name +
                                 "\"; StateName selects the first");
        }
    }
    if (!HasSelection()) {
        engine::Log::Error("ObjectStateController on \"" + name() + "\": stateIndex " +
                           std::to_string(stateIndex) + " is outside its " +
                           std::to_string(States.size()) + " states; selections do nothing");
    }
}

} // namespace toolkit
