#pragma once
// One named input of an avatar: a button, an axis or a direction. A plain object shared by
// reference between the avatar's map, the device controller that fills it and the hub that
// selected it; a scene file gives each field that holds one its own copy.

#include <memory>

#include "engine/core/math/Vector2.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/runtime/SceneEvent.h"

namespace toolkit {

enum class InputType { Button = 0, Axis = 1, Direction = 2 };

class VirtualInputComponent {
public:
    InputType Type = InputType::Button; // which of the values below is meaningful
    engine::Vector2 Direction;          // x right, y forward/up; length normally at most 1
    float Axis = 0.0f;                  // normally in [-1, 1]
    engine::SceneEvent<> OnPress;
    engine::SceneEvent<> OnRelease;
    bool IsPressed = false; // configuration only: nothing reads or writes it
    bool lastIsPressed = false;

    bool isPressed() const { return lastIsPressed; }
    // Raises OnPress or OnRelease on a change, then stores, so listeners read the old state.
    void SetIsPressed(bool pressed);
    // Axis 0, direction (0, 0), released (with OnRelease when it was pressed).
    void Clear();
    // Copies the value that `target`'s own Type names from `source`.
    static void CopyValue(VirtualInputComponent& target, const VirtualInputComponent& source);
};

using VirtualInputPtr = std::shared_ptr<VirtualInputComponent>;

} // namespace toolkit

namespace engine {
// {"Type": 0|1|2, "Direction": [x, y], "Axis": a, "OnPress": event, "OnRelease": event,
//  "IsPressed": b, "lastIsPressed": b}, every member optional; null for none.
template <> struct JsonCodec<toolkit::VirtualInputPtr> {
    static void Read(const nlohmann::json& json, toolkit::VirtualInputPtr& value,
                     ReadContext& context);
    static nlohmann::json Write(const toolkit::VirtualInputPtr& value, WriteContext& context);
};
} // namespace engine

template <> struct engine::EnumMembers<toolkit::InputType> {
    static constexpr EnumMember<toolkit::InputType> list[] = {
        {"Button", toolkit::InputType::Button},
        {"Axis", toolkit::InputType::Axis},
        {"Direction", toolkit::InputType::Direction}};
};
