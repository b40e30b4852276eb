#pragma once
// A dynamically typed value for reflection: fields, properties and method
// arguments read and written by name. Conversions among numbers, booleans and
// text follow one rule set (float to int rounds half to even).

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vector2,
                           Vector3, Vector4, Quaternion, Color, Ref<Object>>;

// Name of the kind a value holds ("none", "bool", "int", "float", "string", ...).
const char* ValueKindName(const Value& value);

// Converts to T or throws std::invalid_argument naming both kinds.
// Numbers, booleans and text convert among each other; text must parse fully.
bool ToBool(const Value& value);
std::int64_t ToInt(const Value& value);
double ToDouble(const Value& value);
std::string ToText(const Value& value);

template <typename T> T ValueAs(const Value& value);

template <typename T> Value MakeValue(const T& value);

} // namespace engine

#include "engine/reflect/ValueConvert.inl"
