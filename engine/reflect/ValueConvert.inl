#pragma once
// Template glue between C++ field types and Value; included by Value.h.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
[[noreturn]] void ThrowValueKind(const Value& value, const char* expected);

template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <typename T, typename... U> constexpr bool IsOneOf = (std::is_same_v<T, U> || ...);
} // namespace detail

// Field types that reflection reads and writes as a Value (lists and events are
// reached through scene files only).
template <typename T>
constexpr bool IsValueType =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || detail::IsRef<T>::value ||
    detail::IsOneOf<T, std::string, Vector2, Vector3, Vector4, Quaternion, Color>;

// The index of the Value alternative that a member of type T reads and writes.
template <typename T> constexpr std::size_t ValueKindOf() {
    static_assert(IsValueType<T>, "only value types have a kind");
    if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return 2;
    } else if constexpr (std::is_floating_point_v<T>) {
        return 3;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return 4;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return 5;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return 6;
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return 7;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return 8;
    } else if constexpr (std::is_same_v<T, Color>) {
        return 9;
    } else {
        return 10;
    }
}

template <typename T> T ValueAs(const Value& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return ToBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(ToInt(value));
    } else if constexpr (std::is_integral_v<T>) {
        const std::int64_t wide = ToInt(value);
        if (!std::in_range<T>(wide)) {
            throw std::invalid_argument("cannot convert " + std::to_string(wide) +
                                        ": outside the member's integer range");
        }
        return static_cast<T>(wide);
    } else if constexpr (std::is_floating_point_v<T>) {
        const double wide = ToDouble(value);
        if (!std::isfinite(wide) ||
            std::fabs(wide) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw std::invalid_argument("number " + std::to_string(wide) + " out of range");
        }
        return static_cast<T>(wide);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ToText(value);
    } else if constexpr (detail::IsRef<T>::value) {
        if (std::holds_alternative<std::monostate>(value)) {
            return T();
        }
        const auto* ref = std::get_if<Ref<Object>>(&value);
        if (!ref) {
            detail::ThrowValueKind(value, "reference");
        }
        // A reference to an object of another class is refused, not emptied.
        T cast = ref->template As<typename detail::IsRef<T>::Target>();
        if (!cast && *ref) {
            throw std::invalid_argument("the referenced object is not of the member's class");
        }
        return cast;
    } else {
        // Four numbers (as a file's constants are read) also serve rotations and colours.
        if constexpr (std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
            if (const auto* four = std::get_if<Vector4>(&value)) {
                return T(four->x, four->y, four->z, four->w);
            }
        }
        const auto* held = std::get_if<T>(&value);
        if (!held) {
            detail::ThrowValueKind(value, "vector, quaternion or colour");
        }
        return *held;
    }
}

template <typename T> Value MakeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(value));
    } else if constexpr (detail::IsRef<T>::value) {
        Object* target = dynamic_cast<Object*>(value.get());
        return target ? Value(Ref<Object>(target)) : Value();
    } else {
        return Value(value);
    }
}

} // namespace engine
