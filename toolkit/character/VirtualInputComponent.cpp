#include "toolkit/character/VirtualInputComponent.h"

namespace toolkit {

void VirtualInputComponent::SetIsPressed(bool pressed) {
    if (pressed == lastIsPressed) {
        return;
    }
    if (pressed) {
        OnPress.Invoke();
    } else {
        OnRelease.Invoke();
    }
    lastIsPressed = pressed;
}

void VirtualInputComponent::Clear() {
    Axis = 0.0f;
    Direction = engine::Vector2::zero();
    SetIsPressed(false);
}

void VirtualInputComponent::CopyValue(VirtualInputComponent& target,
                                      const VirtualInputComponent& source) {
    switch (target.Type) {
    case InputType::Button:
        target.SetIsPressed(source.isPressed());
        break;
    case InputType::Axis:
        target.Axis = source.Axis;
        break;
    case InputType::Direction:
        target.Direction = source.Direction;
        break;
    }
}

} // namespace toolkit

namespace engine {
namespace {

template <typename F>
void ReadMember(const nlohmann::json& json, const char* name, F& field, ReadContext& context) {
    if (const auto it = json.find(name); it != json.end()) {
        ReadContext::Scope scope(context, name);
        JsonCodec<F>::Read(*it, field, context);
    }
}

} // namespace

void JsonCodec<toolkit::VirtualInputPtr>::Read(const nlohmann::json& json,
                                               toolkit::VirtualInputPtr& value,
                                               ReadContext& context) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    if (!json.is_object()) {
        context.Error("expected a virtual input object or null");
        return;
    }
    auto input = std::make_shared<toolkit::VirtualInputComponent>();
    ReadMember(json, "Type", input->Type, context);
    if (static_cast<int>(input->Type) < 0 || static_cast<int>(input->Type) > 2) {
        ReadContext::Scope scope(context, "Type");
        context.Error("expected 0 (Button), 1 (Axis) or 2 (Direction)");
        input->Type = toolkit::InputType::Button;
    }
    ReadMember(json, "Direction", input->Direction, context);
    ReadMember(json, "Axis", input->Axis, context);
    ReadMember(json, "OnPress", input->OnPress, context);
    ReadMember(json, "OnRelease", input->OnRelease, context);
    ReadMember(json, "IsPressed", input->IsPressed, context);
    ReadMember(json, "lastIsPressed", input->lastIsPressed, context);
    value = std::move(input);
}

nlohmann::json JsonCodec<toolkit::VirtualInputPtr>::Write(const toolkit::VirtualInputPtr& value,
                                                          WriteContext& context) {
    if (!value) {
        return nullptr;
    }
    return {{"Type", JsonCodec<toolkit::InputType>::Write(value->Type, context)},
            {"Direction", JsonCodec<Vector2>::Write(value->Direction, context)},
            {"Axis", JsonCodec<float>::Write(value->Axis, context)},
            {"OnPress", JsonCodec<SceneEvent<>>::Write(value->OnPress, context)},
            {"OnRelease", JsonCodec<SceneEvent<>>::Write(value->OnRelease, context)},
            {"IsPressed", value->IsPressed},
            {"lastIsPressed", value->lastIsPressed}};
}

} // namespace engine
