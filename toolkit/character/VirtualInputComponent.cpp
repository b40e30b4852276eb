/*
 * Changes the values of one input and converts it to and from JSON. A button change goes through
 * SetIsPressed, which raises an event only when the state differs from lastIsPressed; Clear and
 * CopyValue take the same path, so resetting or copying a button notifies listeners too. Axis and
 * direction are plain writes without events. Reading and writing share kMembers, which keeps the
 * two file forms in step.
 */
#include "toolkit/character/VirtualInputComponent.h"

#include "toolkit/character/RecordCodec.h"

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
    // The values are zeroed before the release, so OnRelease listeners already see them at rest.
    Axis = 0.0f;
    Direction = engine::Vector2::zero();
    SetIsPressed(false);
}

void VirtualInputComponent::CopyValue(VirtualInputComponent& target,
                                      const VirtualInputComponent& source) {
    switch (target.Type) {
    case InputType::Button:
        // Goes through the setter so that the target's own listeners hear the change; copying the
        // same state again raises nothing.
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

// Visits every member with its file name, for reading and writing alike.
constexpr auto kMembers = [](auto& input, auto visit) {
    visit("Type", input.Type);
    visit("Direction", input.Direction);
    visit("Axis", input.Axis);
    visit("OnPress", input.OnPress);
    visit("OnRelease", input.OnRelease);
    visit("IsPressed", input.IsPressed);
    visit("lastIsPressed", input.lastIsPressed);
};

} // namespace

void JsonCodec<toolkit::VirtualInputPtr>::Read(const nlohmann::json& json,
                                               toolkit::VirtualInputPtr& value,
                                               ReadContext& context) {
    toolkit::ReadRecord(json, value, context, "a virtual input object", kMembers);
    // The pointer can be null after reading, as null stands for no input; 2 is
    // InputType::Direction, the highest value.
    if (value) {
        toolkit::CheckEnum(value->Type, 2, "Type", context);
    }
}

nlohmann::json JsonCodec<toolkit::VirtualInputPtr>::Write(const toolkit::VirtualInputPtr& value,
                                                          WriteContext& context) {
    return toolkit::WriteRecord(value, context, kMembers);
}

} // namespace engine
