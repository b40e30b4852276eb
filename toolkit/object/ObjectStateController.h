#pragma once
// A list of named states with one selected. Selecting another raises
// OnBeforeStateChange, stores the index, then raises the new state's OnSelect;
// the stored index is the initial state, selected silently. Without states,
// or with a stored index outside them, selections do nothing and StateName
// reads "".

#include <string>
#include <tuple>
#include <vector>

#include "engine/reflect/RecordCodec.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"

namespace toolkit {

class ObjectStateController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectStateController, engine::Behaviour)
public:
    struct State {
        std::string name;
        engine::SceneEvent<> OnSelect; // raised when this state becomes selected
        static auto Members() {
            return std::tuple(engine::RecordMember("name", &State::name),
                              engine::RecordMember("OnSelect", &State::OnSelect));
        }
    };

    engine::SceneEvent<> OnBeforeStateChange;
    std::vector<State> States;

    int StateIndex() const { return stateIndex; }
    // Clamped to the states; a change raises the events, the selected index nothing.
    void SetStateIndex(int value);
    std::string StateName() const;
    // Selects the first state of that name (ordinal); an unknown name is ignored.
    void SetStateName(std::string value);
    void SelectNext();     // after the last comes the first
    void SelectPrevious(); // before the first comes the last

    void Awake() override;

private:
    bool HasSelection() const;

    int stateIndex = 0; // stored with the scene: the initial state
};

} // namespace toolkit

namespace engine {
template <>
struct JsonCodec<toolkit::ObjectStateController::State>
    : RecordCodec<toolkit::ObjectStateController::State> {};
} // namespace engine
