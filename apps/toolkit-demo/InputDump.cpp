/*
 * Dumps the input side of the demo: each layout switcher with its prompts and touch controls, and
 * the platform calls that Host recorded. DumpLayouts walks the scene and hands each layout to
 * DumpTouchControls, which asks ControlValue and StartPosition about the controllers below it;
 * both use dynamic_cast to tell control types apart and answer null for types they do not cover.
 * DumpHostCalls is independent of the scene and converts the recorded arguments through
 * HostArgument.
 */
#include "apps/toolkit-demo/InputDump.h"

#include <string>
#include <variant>

#include "apps/runner/DumpValues.h"
#include "engine/platform/host/Host.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/LayoutSwitchUI.h"
#include "toolkit/character/MechanicalPromptsUI.h"
#include "toolkit/character/TouchscreenButtonController.h"
#include "toolkit/character/TouchscreenJoystickController.h"
#include "toolkit/character/TouchscreenSteerController.h"

namespace toolkit_demo {

namespace {

// What a touch control writes: the button its pressed state, the steering strip its axis, the
// joystick and the trackpad their direction; null for other controllers.
nlohmann::json ControlValue(const toolkit::InputComponentController& controller) {
    // The caller must have checked that VirtualInput is set.
    const toolkit::VirtualInputComponent& input = *controller.VirtualInput;
    if (dynamic_cast<const toolkit::TouchscreenButtonController*>(&controller)) {
        return input.isPressed();
    }
    if (dynamic_cast<const toolkit::TouchscreenSteerController*>(&controller)) {
        return engine::WriteFloat(input.Axis);
    }
    if (dynamic_cast<const toolkit::TouchscreenAreaController*>(&controller)) {
        return {engine::WriteFloat(input.Direction.x), engine::WriteFloat(input.Direction.y)};
    }
    return nullptr;
}

// Covers the joystick and the steering strip; null for other controllers makes the caller omit the
// key.
nlohmann::json StartPosition(const toolkit::InputComponentController& controller) {
    engine::Vector2 start;
    if (const auto* joystick =
            dynamic_cast<const toolkit::TouchscreenJoystickController*>(&controller)) {
        start = joystick->StartPosition();
    } else if (const auto* steer =
                   dynamic_cast<const toolkit::TouchscreenSteerController*>(&controller)) {
        start = steer->StartPosition();
    } else {
        return nullptr;
    }
    return {engine::WriteFloat(start.x), engine::WriteFloat(start.y)};
}

nlohmann::json DumpTouchControls(const toolkit::LayoutSwitchUI& layout) {
    nlohmann::json controls = nlohmann::json::array();
    for (const toolkit::InputComponentController* controller :
         layout.GetComponentsInChildren<toolkit::InputComponentController>(true)) {
        if (!controller->VirtualInput) {
            continue;
        }
        nlohmann::json value = ControlValue(*controller);
        // Null marks a controller that is not a touch control. A released button gives false, not
        // null, so it stays in the list.
        if (value.is_null()) {
            continue;
        }
        nlohmann::json entry = {{"path", runner::PathOf(controller->sceneObject())},
                                {"control", controller->GetType().name()},
                                {"value", std::move(value)}};
        // This flag comes from the scene hierarchy and the next from the controller itself, so the
        // two can differ.
        entry["shown"] = controller->sceneObject().activeInHierarchy();
        entry["active"] = controller->IsActive();
        if (nlohmann::json start = StartPosition(*controller); !start.is_null()) {
            entry["startPosition"] = std::move(start);
        }
        controls.push_back(std::move(entry));
    }
    return controls;
}

nlohmann::json HostArgument(const engine::HostValue& value) {
    // std::visit instantiates the lambda for each alternative of HostValue, and the last branch
    // returns the value as it is, so an alternative that json cannot be built from fails to
    // compile until it gets a branch of its own.
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, engine::HostObjectRef>) {
                // Wrapped in an object so that a reference is not mistaken for a plain value: id 7
                // is written as {"object": 7}, not 7.
                return {{"object", v.id}};
            } else if constexpr (std::is_same_v<V, std::shared_ptr<engine::JavaProxy>>) {
                // Proxies all become the same word, so the dump cannot tell two of them apart.
                return "proxy";
            } else {
                return v;
            }
        },
        value);
}

} // namespace

nlohmann::json DumpLayouts(const engine::Scene& scene) {
    nlohmann::json layouts = nlohmann::json::array();
    for (const toolkit::LayoutSwitchUI* layout :
         scene.FindComponents<toolkit::LayoutSwitchUI>(true)) {
        const auto* prompts = layout->GetComponentInChildren<toolkit::MechanicalPromptsUI>(true);
        // A layout with no MechanicalPromptsUI found gets null prompts, which differs from an
        // empty text.
        layouts.push_back({{"path", runner::PathOf(layout->sceneObject())},
                           {"active", layout->activeLayout()},
                           {"prompts", prompts ? nlohmann::json(prompts->text()) : nullptr},
                           {"touchControls", DumpTouchControls(*layout)}});
    }
    return layouts;
}

nlohmann::json DumpHostCalls() {
    // Indexed by the numeric value of call.kind, so the order must follow that enum, and a new
    // kind needs a name here or the lookup runs past the end.
    static constexpr const char* kKinds[] = {"new", "call", "static", "field"};
    nlohmann::json calls = nlohmann::json::array();
    for (const engine::HostCall& call : engine::Host::RecordedCalls()) {
        nlohmann::json args = nlohmann::json::array();
        for (const engine::HostValue& arg : call.args) {
            args.push_back(HostArgument(arg));
        }
        calls.push_back({{"kind", kKinds[static_cast<int>(call.kind)]},
                         {"class", call.className},
                         {"method", call.method},
                         {"object", call.object},
                         {"args", std::move(args)},
                         {"time", engine::WriteFloat(static_cast<float>(call.time))}});
    }
    return calls;
}

} // namespace toolkit_demo
