#pragma once
// Drives the animator on its object from the active named state every frame:
// the state named ActiveState when there is one, else Default (when
// UseDefaultState), else nothing. Floats are evaluated first, then booleans,
// then integers. Names are looked up in a map built at creation; of states
// sharing a name the first wins.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/reflect/RecordCodec.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/object/StateParameter.h"

namespace toolkit {

class ObjectStateAnimator : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectStateAnimator, engine::Behaviour)
public:
    struct State {
        std::string name;
        std::vector<FloatParameter> Floats;
        std::vector<BoolParameter> Booleans;
        std::vector<IntParameter> Integers;

        void Evaluate(engine::Animator& animator) const;
        static auto Members() {
            return std::tuple(engine::RecordMember("name", &State::name),
                              engine::RecordMember("Floats", &State::Floats),
                              engine::RecordMember("Booleans", &State::Booleans),
                              engine::RecordMember("Integers", &State::Integers));
        }
    };

    std::vector<State> States;
    State Default;               // applied when no named state applies
    bool UseDefaultState = true; // whether Default applies then

    const std::string& ActiveState() const { return activeState_; }
    void SetActiveState(std::string value) { activeState_ = std::move(value); }

    void Awake() override;
    void Update() override;

private:
    std::string activeState_;                    // not stored; applied from the next frame
    std::map<std::string, std::size_t> stateMap; // name -> index into States
    engine::Ref<engine::Animator> animator;
};

} // namespace toolkit

namespace engine {
template <>
struct JsonCodec<toolkit::ObjectStateAnimator::State>
    : RecordCodec<toolkit::ObjectStateAnimator::State> {};
} // namespace engine
