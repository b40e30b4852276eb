#pragma once
// The animation parameters a state of ObjectStateAnimator sets, by name: a
// float eased towards its value by a fraction per frame, a bool and an int
// written as they are.

#include <string>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/reflect/RecordCodec.h"

namespace toolkit {

class StateParameter {
public:
    std::string name; // the animator parameter

    virtual ~StateParameter() = default;
    virtual void Evaluate(engine::Animator& animator) const;
};

class FloatParameter : public StateParameter {
public:
    float Value = 0.0f;
    float Lerp = 0.0f; // fraction of the remaining distance per frame, clamped to [0, 1]

    // Writes p + (Value - p) * Lerp for the present value p.
    void Evaluate(engine::Animator& animator) const override;
    static auto Members() {
        return std::tuple(engine::RecordMember("name", &FloatParameter::name),
                          engine::RecordMember("Value", &FloatParameter::Value),
                          engine::RecordMember("Lerp", &FloatParameter::Lerp));
    }
};

class BoolParameter : public StateParameter {
public:
    bool Value = false;

    void Evaluate(engine::Animator& animator) const override;
    static auto Members() {
        return std::tuple(engine::RecordMember("name", &BoolParameter::name),
                          engine::RecordMember("Value", &BoolParameter::Value));
    }
};

class IntParameter : public StateParameter {
public:
    int Value = 0;

    void Evaluate(engine::Animator& animator) const override;
    static auto Members() {
        return std::tuple(engine::RecordMember("name", &IntParameter::name),
                          engine::RecordMember("Value", &IntParameter::Value));
    }
};

} // namespace toolkit

namespace engine {
template <> struct JsonCodec<toolkit::FloatParameter> : RecordCodec<toolkit::FloatParameter> {};
template <> struct JsonCodec<toolkit::BoolParameter> : RecordCodec<toolkit::BoolParameter> {};
template <> struct JsonCodec<toolkit::IntParameter> : RecordCodec<toolkit::IntParameter> {};
} // namespace engine
