#pragma once
// File form of a plain record held by shared pointer: a JSON object with one optional member per
// field, or null for none. The record names its members once, through a visitor that calls
// visit(name, field) for each.

#include <memory>

#include "engine/reflect/JsonCodec.h"

namespace toolkit {

template <typename Record, typename Members>
void ReadRecord(const nlohmann::json& json, std::shared_ptr<Record>& value,
                engine::ReadContext& context, const char* expected, Members members) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    if (!json.is_object()) {
        context.Error(std::string("expected ") + expected + " or null");
        return;
    }
    auto record = std::make_shared<Record>();
    members(*record, [&json, &context](const char* name, auto& field) {
        if (const auto it = json.find(name); it != json.end()) {
            engine::ReadContext::Scope scope(context, name);
            engine::JsonCodec<std::decay_t<decltype(field)>>::Read(*it, field, context);
        }
    });
    value = std::move(record);
}

template <typename Record, typename Members>
nlohmann::json WriteRecord(const std::shared_ptr<Record>& value, engine::WriteContext& context,
                           Members members) {
    if (!value) {
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::object();
    members(*value, [&json, &context](const char* name, const auto& field) {
        json[name] = engine::JsonCodec<std::decay_t<decltype(field)>>::Write(field, context);
    });
    return json;
}

// Reports an enumeration member outside [0, last] at its place.
template <typename E>
bool CheckEnum(E value, int last, const char* name, engine::ReadContext& context) {
    if (static_cast<int>(value) >= 0 && static_cast<int>(value) <= last) {
        return true;
    }
    engine::ReadContext::Scope scope(context, name);
    context.Error("expected an integer from 0 to " + std::to_string(last));
    return false;
}

} // namespace toolkit
