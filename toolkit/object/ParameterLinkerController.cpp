/*
 * Copies one value per link each frame, from a source to a target that are each an animator
 * parameter or a reflected member found by name. Start resolves the custom entry point and then
 * the links, in that order because a link's path may begin there. A parent change resolves the
 * links again but keeps the entry point. Update works only with the stored ResolvedSide records,
 * where an empty owner means that the side was not found and the link is skipped.
 */
#include "toolkit/object/ParameterLinkerController.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/object/TransformExtensions.h"

namespace toolkit {

namespace {
using engine::FieldInfo;
using engine::Value;
using AnimatorParameterType = ParameterLinkerController::AnimatorParameterType;
using ResolvedSide = ParameterLinkerController::ResolvedSide;

// Write compares a member's kind with this to recognise text targets.
constexpr std::size_t kTextKind = engine::ValueKindOf<std::string>();

// Components report their own type and scene objects share one; anything else gives null, which
// ends a member path at that object.
const engine::TypeInfo* TypeOf(const engine::Object& object) {
    if (const auto* component = dynamic_cast<const engine::Component*>(&object)) {
        return &component->GetType();
    }
    if (dynamic_cast<const engine::SceneObject*>(&object)) {
        return &engine::SceneObject::ReflectedType();
    }
    return nullptr;
}

// The public field (stored) or property (not stored) of that name, if any.
const FieldInfo* PublicMember(const engine::TypeInfo& type, std::string_view name, bool field) {
    const FieldInfo* member = type.FindField(name);
    // The stored flag separates fields from properties, so a property's name gives null when a
    // field is asked for. Callers therefore ask twice, field first.
    return member && member->isPublic && member->stored == field ? member : nullptr;
}

// The value of a member as an object to walk on, or null.
engine::Object* ObjectValue(const FieldInfo* member, const engine::Object& owner) {
    if (!member || !member->get) {
        return nullptr;
    }
    const Value value = member->get(owner);
    // get_if gives null when the value is not an object reference, so a path that leads through a
    // number or a text ends here without throwing.
    const auto* ref = std::get_if<engine::Ref<engine::Object>>(&value);
    return ref ? ref->get() : nullptr;
}

// "a.b" gives "a" and "b", "a." gives "a" and an empty piece, and an empty path gives one empty
// piece. The result is never empty, so callers may use back() unchecked.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        pieces.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    pieces.push_back(path.substr(start));
    return pieces;
}

// None stands both for an unknown name and for a trigger; InitialiseSide then tries the name as a
// member of the animator.
AnimatorParameterType KindOf(const engine::Animator& animator, const std::string& name) {
    for (const engine::AnimatorControllerParameter& parameter : animator.parameters()) {
        if (parameter.name != name) {
            continue;
        }
        switch (parameter.type) {
        case engine::AnimatorParameterType::Float:
            return AnimatorParameterType::Float;
        case engine::AnimatorParameterType::Int:
            return AnimatorParameterType::Integer;
        case engine::AnimatorParameterType::Bool:
            return AnimatorParameterType::Boolean;
        case engine::AnimatorParameterType::Trigger:
            return AnimatorParameterType::None;
        }
    }
    return AnimatorParameterType::None;
}

// Walks the dotted member path from `component`; false when it breaks.
bool ResolveMemberPath(ResolvedSide& side, engine::Object& component, const std::string& path) {
    const std::vector<std::string> pieces = SplitPath(path);
    engine::Object* object = &component;
    // The last piece is left out: for "a.b.c" the loop walks a and b, and c is looked up below on
    // the object reached.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const engine::TypeInfo* type = TypeOf(*object);
        if (!type) {
            return false;
        }
        engine::Object* next = ObjectValue(PublicMember(*type, pieces[i], true), *object);
        // A field that holds no object still leaves the property of that name a chance.
        object = next ? next : ObjectValue(PublicMember(*type, pieces[i], false), *object);
        if (!object) {
            return false;
        }
    }
    const engine::TypeInfo* type = TypeOf(*object);
    if (!type) {
        return false;
    }
    side.field = PublicMember(*type, pieces.back(), true);
    side.property = PublicMember(*type, pieces.back(), false);
    // The owner is the object that holds the final member, not the component where the path began,
    // since get and set are called on it.
    side.owner = engine::Ref<engine::Object>(object);
    return side.field || side.property;
}

// An empty result means there is nothing to copy this time; Evaluate then leaves the target as it
// is and reports nothing.
std::optional<Value> Read(const ResolvedSide& side) {
    // Used only for kinds other than None. For those InitialiseSide stores the same animator as
    // owner, which Evaluate tests before calling.
    engine::Animator* animator = side.animator.get();
    switch (side.kind) {
    case AnimatorParameterType::Boolean:
        return Value(animator->GetBool(side.parameter));
    case AnimatorParameterType::Integer:
        return Value(std::int64_t{animator->GetInteger(side.parameter)});
    case AnimatorParameterType::Float:
        return Value(static_cast<double>(animator->GetFloat(side.parameter)));
    case AnimatorParameterType::None:
        break;
    }
    const FieldInfo* member = side.field ? side.field : side.property;
    if (!member || !member->get) {
        return std::nullopt;
    }
    Value value = member->get(*side.owner);
    if (std::holds_alternative<std::monostate>(value)) {
        return std::nullopt;
    }
    return value;
}

std::string FormatFloat(double value) {
    char text[64];
    // 0.5 becomes "0.50" and 3.14159 becomes "3.14"; the size argument cuts longer text to fit the
    // buffer.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Throws std::invalid_argument when the value does not convert to the target.
void Write(const ResolvedSide& side, const Value& value) {
    engine::Animator* animator = side.animator.get();
    switch (side.kind) {
    case AnimatorParameterType::Boolean:
        animator->SetBool(side.parameter, engine::ToBool(value));
        return;
    case AnimatorParameterType::Integer:
        animator->SetInteger(side.parameter, engine::ValueAs<int>(value));
        return;
    case AnimatorParameterType::Float:
        animator->SetFloat(side.parameter, engine::ValueAs<float>(value));
        return;
    case AnimatorParameterType::None:
        break;
    }
    const FieldInfo* member = side.field ? side.field : side.property;
    if (!member || !member->set) {
        // Evaluate catches this and reports it for the link.
        throw std::invalid_argument("the target member cannot be written");
    }
    // Only floating values are formatted here: 1.234 reaches a text member as "1.23", while an
    // integer or a boolean is handed to the member's own setter.
    if (const auto* number = std::get_if<double>(&value); number && member->kind == kTextKind) {
        member->set(*side.owner, Value(FormatFloat(*number)));
    } else {
        member->set(*side.owner, value);
    }
}
} // namespace

const engine::TypeInfo& ParameterLinkerController::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ParameterLinkerController, Behaviour>(
            "ParameterLinkerController", [](engine::TypeBuilder<ParameterLinkerController>& t) {
                t.Field("CustomEntryComponent", &ParameterLinkerController::CustomEntryComponent)
                    .Field("CustomEntryParameter", &ParameterLinkerController::CustomEntryParameter)
                    .Field("Links", &ParameterLinkerController::Links);
            });
    return type;
}

void ParameterLinkerController::Awake() {
    // Re-resolve inside SetParent, so no frame runs the links from the old place.
    ReceiveParentChangedAtOnce();
}

void ParameterLinkerController::Start() {
    started = true;
    ResolveCustomEntryPoint();
    InitialiseLinks();
}

void ParameterLinkerController::OnTransformParentChanged() {
    // Before Start there is nothing to refresh: the entry point is not resolved yet, and Start
    // resolves the links from whatever parent is then in place.
    if (started) {
        InitialiseLinks();
    }
}

void ParameterLinkerController::Update() {
    for (ParameterLink& link : Links) {
        Evaluate(link);
    }
}

void ParameterLinkerController::ResolveCustomEntryPoint() {
    // Cleared first, so each early return below leaves no entry point, and links that begin there
    // are logged as not found.
    customEntryPoint.Reset();
    engine::Object* owner = CustomEntryComponent.get();
    if (!owner) {
        return;
    }
    const engine::TypeInfo* type = TypeOf(*owner);
    const FieldInfo* member = type ? PublicMember(*type, CustomEntryParameter, true) : nullptr;
    if (type && !member) {
        member = PublicMember(*type, CustomEntryParameter, false);
    }
    // The cast passes null through, so one test covers a missing member, a member holding no
    // object and an object that is not a component.
    auto* component = dynamic_cast<engine::Component*>(ObjectValue(member, *owner));
    if (!component) {
        engine::Log::Error("ParameterLinkerController on \"" + name() +
                           "\": CustomEntryParameter \"" + CustomEntryParameter +
                           "\" names no public member holding a component");
        return;
    }
    customEntryPoint = engine::Ref<engine::Transform>(component->transform());
}

void ParameterLinkerController::InitialiseLinks() {
    for (ParameterLink& link : Links) {
        // A fresh resolve lets the link report a run-time problem again.
        link.reported = false;
        InitialiseSide(link, true);
        InitialiseSide(link, false);
    }
}

void ParameterLinkerController::InitialiseSide(ParameterLink& link, bool isSource) {
    ResolvedSide& side = isSource ? link.source : link.target;
    // Dropping the old result first keeps a link from running on with an object found from the
    // previous place in the hierarchy.
    side = ResolvedSide{};
    const EntryPointMode entry = isSource ? link.SourceEntryPoint : link.TargetEntryPoint;
    const std::string& path = isSource ? link.SourceObjectPath : link.TargetObjectPath;
    const std::string& typeName = isSource ? link.SourceComponentType : link.TargetComponentType;
    const std::string& parameter = isSource ? link.SourceParameterName : link.TargetParameterName;
    const char* which = isSource ? "source" : "target";

    engine::Transform* start =
        entry == EntryPointMode::ThisTransform ? &transform() : customEntryPoint.get();
    // A missing entry point ends in the same message as a wrong path or a missing component,
    // because null is carried through each step.
    engine::Transform* found = start ? TransformExtensions::FindByPath(start, path) : nullptr;
    engine::Component* component = found ? found->sceneObject().GetComponent(typeName) : nullptr;
    if (!component) {
        LogProblem(link, std::string(which) + " " + typeName + " at \"" + path + "\" not found");
        return;
    }
    if (auto* animator = dynamic_cast<engine::Animator*>(component)) {
        side.animator = engine::Ref<engine::Animator>(animator);
        side.kind = KindOf(*animator, parameter);
        // When the name is no usable parameter, kind stays None and the name is tried below as a
        // member of the animator itself.
        if (side.kind != AnimatorParameterType::None) {
            side.parameter = parameter;
            side.owner = engine::Ref<engine::Object>(animator);
            return;
        }
    }
    if (!ResolveMemberPath(side, *component, parameter)) {
        // ResolveMemberPath may have set the owner before finding that the last member is missing.
        // Evaluate looks only at the owner, so it has to be emptied here.
        side.owner.Reset();
        LogProblem(link, std::string(which) + " member \"" + parameter + "\" of " + typeName +
                             " not found");
    }
}

void ParameterLinkerController::Evaluate(ParameterLink& link) {
    // The failed side was already logged when it was resolved, so the link is passed over
    // silently.
    if (!link.source.owner || !link.target.owner) {
        return;
    }
    // Catching inside the single link lets Update go on with the remaining links when one value
    // does not convert.
    try {
        const std::optional<Value> value = Read(link.source);
        if (!value) {
            return;
        }
        Write(link.target, *value);
        // A successful copy allows the next failure to be logged: fail, fail, succeed, fail gives
        // two messages, for the first and the last.
        link.reported = false;
    } catch (const std::exception& error) {
        Report(link, error.what());
    }
}

// Limits a failure that recurs every frame to one message. Resolve problems go straight to
// LogProblem, as they arise once per resolve.
void ParameterLinkerController::Report(ParameterLink& link, const std::string& problem) {
    if (!link.reported) {
        link.reported = true;
        LogProblem(link, problem);
    }
}

void ParameterLinkerController::LogProblem(const ParameterLink& link,
                                           const std::string& problem) const {
    engine::Log::Error("ParameterLinkerController on \"" + name() + "\": link \"" + link.name +
                       "\": " + problem);
}

} // namespace toolkit
