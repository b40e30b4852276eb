#pragma once
// Copies values between components every frame, configured as text: each link
// names a source and a target value, each either an animator parameter or a
// public field or property reached through a dotted member path from a
// component found by FindByPath (from this transform or from a custom entry
// point taken once, at the first run, from a member of another object).
//
// Links are resolved at the first run and again whenever this object's parent
// changes; each resolution starts from nothing (a side's earlier animator or
// kind never lingers). Intermediate objects of a path are resolved once; only
// the last member is read and written each frame. A link that cannot be
// resolved, or whose value cannot be converted (text that does not parse, a
// number that is not finite or outside the target's integer range, a value of
// another kind), writes nothing and is logged once; the other links go on.

#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/RecordCodec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Transform.h"

namespace toolkit {

class ParameterLinkerController : public engine::Behaviour {
    ENGINE_COMPONENT(ParameterLinkerController, engine::Behaviour)
public:
    enum class EntryPointMode { ThisTransform = 0, CustomEntryPoint = 1 };
    enum class AnimatorParameterType { None = 0, Boolean = 1, Integer = 2, Float = 3 };

    // Two decimals, for a float written into text.
    static constexpr const char* FloatToStringFormat = "0.00";

    // One resolved side of a link (not stored).
    struct ResolvedSide {
        engine::Ref<engine::Object> owner; // holds the member, or the animator itself
        const engine::FieldInfo* field = nullptr;
        const engine::FieldInfo* property = nullptr;
        AnimatorParameterType kind = AnimatorParameterType::None;
        engine::Ref<engine::Animator> animator;
        std::string parameter; // the animator parameter's name
    };

    struct ParameterLink {
        std::string name; // label only
        std::string SourceObjectPath;
        std::string SourceComponentType;
        std::string SourceParameterName; // animator parameter or dotted member path
        EntryPointMode SourceEntryPoint = EntryPointMode::ThisTransform;
        std::string TargetObjectPath;
        std::string TargetComponentType;
        std::string TargetParameterName;
        EntryPointMode TargetEntryPoint = EntryPointMode::ThisTransform;

        ResolvedSide source;
        ResolvedSide target;
        bool reported = false; // a failure was logged; logged again after a success

        static auto Members() {
            using L = ParameterLink;
            return std::tuple(engine::RecordMember("name", &L::name),
                              engine::RecordMember("SourceObjectPath", &L::SourceObjectPath),
                              engine::RecordMember("SourceComponentType", &L::SourceComponentType),
                              engine::RecordMember("SourceParameterName", &L::SourceParameterName),
                              engine::RecordMember("SourceEntryPoint", &L::SourceEntryPoint),
                              engine::RecordMember("TargetObjectPath", &L::TargetObjectPath),
                              engine::RecordMember("TargetComponentType", &L::TargetComponentType),
                              engine::RecordMember("TargetParameterName", &L::TargetParameterName),
                              engine::RecordMember("TargetEntryPoint", &L::TargetEntryPoint));
        }
    };

    engine::Ref<engine::Object> CustomEntryComponent; // owner of the custom entry member
    std::string CustomEntryParameter; // its public field or property; the value is a component
    std::vector<ParameterLink> Links; // evaluated in order

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTransformParentChanged() override;

private:
    void ResolveCustomEntryPoint();
    void InitialiseLinks();
    void InitialiseSide(ParameterLink& link, bool isSource);
    void Evaluate(ParameterLink& link);
    // Logs a frame's failure once until the link works again.
    void Report(ParameterLink& link, const std::string& problem);
    void LogProblem(const ParameterLink& link, const std::string& problem) const;

    engine::Ref<engine::Transform> customEntryPoint;
    bool started = false;
};

} // namespace toolkit

namespace engine {
template <>
struct JsonCodec<toolkit::ParameterLinkerController::ParameterLink>
    : RecordCodec<toolkit::ParameterLinkerController::ParameterLink> {};
} // namespace engine

template <> struct engine::EnumMembers<toolkit::ParameterLinkerController::EntryPointMode> {
    static constexpr EnumMember<toolkit::ParameterLinkerController::EntryPointMode> list[] = {
        {"ThisTransform", toolkit::ParameterLinkerController::EntryPointMode::ThisTransform},
        {"CustomEntryPoint", toolkit::ParameterLinkerController::EntryPointMode::CustomEntryPoint}};
};

template <> struct engine::EnumMembers<toolkit::ParameterLinkerController::AnimatorParameterType> {
    static constexpr EnumMember<toolkit::ParameterLinkerController::AnimatorParameterType> list[] =
        {{"None", toolkit::ParameterLinkerController::AnimatorParameterType::None},
         {"Boolean", toolkit::ParameterLinkerController::AnimatorParameterType::Boolean},
         {"Integer", toolkit::ParameterLinkerController::AnimatorParameterType::Integer},
         {"Float", toolkit::ParameterLinkerController::AnimatorParameterType::Float}};
};
