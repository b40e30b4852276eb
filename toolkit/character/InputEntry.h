#pragma once
// One row of an avatar's input table: a name and its virtual input.

#include <string>

#include "toolkit/character/VirtualInputComponent.h"

namespace toolkit {

struct InputEntry {
    std::string key;
    VirtualInputPtr value = std::make_shared<VirtualInputComponent>();
};

} // namespace toolkit

namespace engine {
// {"key": name, "value": virtual input}.
template <> struct JsonCodec<toolkit::InputEntry> {
    static void Read(const nlohmann::json& json, toolkit::InputEntry& value, ReadContext& context);
    static nlohmann::json Write(const toolkit::InputEntry& value, WriteContext& context);
};
} // namespace engine
