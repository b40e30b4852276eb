#pragma once
// The script's "call" action, through the reflection registry:
//   {"object": "<hierarchy path>", "method": "<Component>.<Method>", "args": [..]}
//   {"object": "<hierarchy path>", "set": "<Component>.<member>", "value": ..}
// A member write goes through the field's or property's setter, so a
// property's side effects and events run. Arguments and values are numbers,
// booleans, text, arrays of 2-4 numbers (vectors; a quaternion or colour when
// the member holds one) or {"ref": "<path>"[, "component": "<Type>"]}.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace runner {

struct ScriptEvent;

// The problem with a call's form, or "".
std::string CheckCall(const nlohmann::json& value);
// Runs the call; a missing object, component, method or member, or a value
// that does not convert, fails the event.
void ApplyCall(engine::World& world, const ScriptEvent& event);

} // namespace runner
