/*
 * Turns a JSON call into a reflected method call or member write, in two steps. CheckCall judges
 * only the shape of the JSON and needs no world, while ApplyCall looks up the object, the
 * component and the member in the live scene, converts the JSON into engine values and runs the
 * call. The helpers behind ApplyCall index the JSON without testing its keys again, so ApplyCall
 * must be given only values that CheckCall has passed. Failed lookups end in event.Fail, which
 * does not return.
 */
#include "apps/runner/ScriptCall.h"

#include <vector>

#include "apps/runner/Script.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/World.h"

namespace runner {

namespace {
// Resolve fails the event rather than return a null component, so callers use the pointer
// untested.
struct Target {
    engine::Component* component = nullptr;
    std::string member;
};

// "Utils.FpsCounter.SetEnabled" names the member after the last dot.
Target Resolve(engine::World& world, const ScriptEvent& event, const std::string& qualified) {
    const std::string path = event.value["object"].get<std::string>();
    engine::SceneObject* object = world.scene().FindByPath(path);
    if (!object) {
        event.Fail("no object at \"" + path + "\"");
    }
    // The type name may itself contain dots, hence the search from the right:
    // "Utils.FpsCounter.SetEnabled" splits at index 16 into type "Utils.FpsCounter" and member
    // "SetEnabled". IsQualifiedName has already ensured that there is a dot with text on both
    // sides.
    const std::size_t dot = qualified.rfind('.');
    const std::string typeName = qualified.substr(0, dot);
    engine::Component* component = object->GetComponent(typeName);
    if (!component) {
        event.Fail("\"" + path + "\" has no " + typeName);
    }
    return {component, qualified.substr(dot + 1)};
}

engine::Value ReadReference(engine::World& world, const ScriptEvent& event,
                            const nlohmann::json& json) {
    const std::string path = json["ref"].get<std::string>();
    engine::SceneObject* object = world.scene().FindByPath(path);
    if (!object) {
        event.Fail("no object at \"" + path + "\"");
    }
    if (!json.contains("component")) {
        return engine::Value(engine::Ref<engine::Object>(object));
    }
    const std::string typeName = json["component"].get<std::string>();
    engine::Component* component = object->GetComponent(typeName);
    if (!component) {
        event.Fail("\"" + path + "\" has no " + typeName);
    }
    // Objects and components are both wrapped as a Ref to engine::Object, so the receiver gets the
    // same kind of value for either.
    return engine::Value(engine::Ref<engine::Object>(component));
}

// Four numbers become what the member holds now (quaternion, colour or vector).
engine::Value ReadFour(const nlohmann::json& json, const engine::Value& like) {
    const float x = json[0].get<float>(), y = json[1].get<float>(), z = json[2].get<float>(),
                w = json[3].get<float>();
    // Method arguments arrive with an empty `like`, so four numbers passed to a method always
    // become a Vector4 here; only a member write can yield a quaternion or colour.
    if (std::holds_alternative<engine::Quaternion>(like)) {
        return engine::Quaternion(x, y, z, w);
    }
    if (std::holds_alternative<engine::Color>(like)) {
        return engine::Color(x, y, z, w);
    }
    return engine::Vector4(x, y, z, w);
}

engine::Value ReadValue(engine::World& world, const ScriptEvent& event, const nlohmann::json& json,
                        const engine::Value& like) {
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // Must come before is_number, which is true for integers as well: 3 becomes an int64 and 3.0 a
    // double.
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    if (json.is_null()) {
        return engine::Value();
    }
    if (json.is_object() && json.contains("ref") && json["ref"].is_string()) {
        return ReadReference(world, event, json);
    }
    // The size test also rejects [], for which all_of alone would be true. [1] and [1, "a"] fail
    // too, while [1, 2.5] passes as a Vector2.
    const bool numbers = json.is_array() && json.size() >= 2 && json.size() <= 4 &&
                         std::all_of(json.begin(), json.end(),
                                     [](const nlohmann::json& n) { return n.is_number(); });
    if (!numbers) {
        event.Fail("cannot read " + json.dump() + " as a value");
    }
    if (json.size() == 2) {
        return engine::Vector2(json[0].get<float>(), json[1].get<float>());
    }
    if (json.size() == 3) {
        return engine::Vector3(json[0].get<float>(), json[1].get<float>(), json[2].get<float>());
    }
    return ReadFour(json, like);
}

bool IsQualifiedName(const nlohmann::json& value, const char* key) {
    if (!value.contains(key) || !value[key].is_string()) {
        return false;
    }
    const std::string name = value[key].get<std::string>();
    const std::size_t dot = name.rfind('.');
    // Needs text on both sides of the last dot: "A.b" passes (dot 1, size 3), while ".b" (dot 0)
    // and "A." (dot 1, size 2) do not.
    return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

void CallMethod(engine::World& world, const ScriptEvent& event) {
    const Target target = Resolve(world, event, event.value["method"].get<std::string>());
    // Absent "args" mean a call without arguments.
    const nlohmann::json args = event.value.value("args", nlohmann::json::array());
    const engine::MethodInfo* method =
        target.component->GetType().FindMethod(target.member, args.size());
    if (!method) {
        event.Fail(target.component->GetType().name() + " has no method " + target.member +
                   " taking " + std::to_string(args.size()) + " argument(s)");
    }
    // Converted outside the try block, because ReadValue already fails the event itself; inside
    // it, that error would be caught and reported a second time under the member's name.
    std::vector<engine::Value> values;
    for (const nlohmann::json& arg : args) {
        values.push_back(ReadValue(world, event, arg, engine::Value()));
    }
    try {
        method->invoke(*target.component, values);
    } catch (const std::exception& error) {
        event.Fail(target.member + ": " + error.what());
    }
}

void SetMember(engine::World& world, const ScriptEvent& event) {
    const Target target = Resolve(world, event, event.value["set"].get<std::string>());
    const engine::FieldInfo* field = target.component->GetType().FindField(target.member);
    if (!field) {
        event.Fail(target.component->GetType().name() + " has no member " + target.member);
    }
    // Both accessors are needed: the getter supplies the current value that tells ReadValue how to
    // read four numbers, and the setter does the write.
    if (!field->set || !field->get) {
        event.Fail(target.component->GetType().name() + "." + target.member +
                   " cannot be written by value");
    }
    const engine::Value like = field->get(*target.component);
    const engine::Value value = ReadValue(world, event, event.value["value"], like);
    try {
        field->set(*target.component, value);
    } catch (const std::exception& error) {
        event.Fail(target.member + ": " + error.what());
    }
}
} // namespace

std::string CheckCall(const nlohmann::json& value) {
    const char* form = "expects {\"object\", \"method\": \"<Component>.<Method>\", \"args\"} or "
                       "{\"object\", \"set\": \"<Component>.<member>\", \"value\"}";
    if (!value.is_object() || !value.contains("object") || !value["object"].is_string()) {
        return form;
    }
    if (IsQualifiedName(value, "method")) {
        // The condition is the whole `||` expression: "args" may be missing, but when present it
        // must be an array, so even null is refused.
        return !value.contains("args") || value["args"].is_array() ? "" : form;
    }
    if (IsQualifiedName(value, "set")) {
        return value.contains("value") ? "" : form;
    }
    return form;
}

void ApplyCall(engine::World& world, const ScriptEvent& event) {
    event.value.contains("method") ? CallMethod(world, event) : SetMember(world, event);
}

} // namespace runner
