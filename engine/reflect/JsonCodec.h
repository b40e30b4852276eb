/*
 * Maps field types to JSON and back through template specialisation: type traits pick the codec
 * for booleans, integers, enumerations and floating-point numbers, while strings, maths types,
 * vectors and references have their own. Integers and floats are read through CheckedInteger and
 * CheckedFloat, so a number that does not fit is reported rather than cut. The maths types made of
 * floats share ReadFloats, which fills a temporary array that reaches the field only when the
 * whole of it was read. Vectors hand each element to its own codec, and references leave the
 * lookup to the context.
 */
#pragma once
// JSON codecs of stored field types. A codec reads into an existing value
// (reporting mismatches through the context, leaving the value untouched) and
// writes a value. Layers add codecs for their own types by specialising
// JsonCodec<T>.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector2Int.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/SerializeContext.h"

namespace engine {

// Declarations are enough here, as the Ref codec only passes the pointer on.
class TypeInfo;
template <typename T> const TypeInfo* StaticTypeOf();

// Left without a general definition, so storing a field of a type that has no codec fails to
// compile. Enable is there for the specialisations that cover a whole family of types.
template <typename T, typename Enable = void> struct JsonCodec;

// Floats are written through their shortest decimal form so that files stay
// readable (0.1, not 0.10000000149) and a read gives back the same float.
inline nlohmann::json WriteFloat(float value) {
    // A float needs at most nine significant digits, so with sign, point and exponent the shortest
    // form fits well within 32 characters.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    // Parsing the short text as a double gives the double nearest to 0.1, which the JSON library
    // prints as 0.1. Converting the float straight to double would keep its rounding error and
    // print all those digits.
    std::from_chars(buffer, end, shortest);
    return shortest;
}

template <typename T> struct JsonCodec<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        // Numbers are refused too: 0 and 1 do not stand for false and true.
        if (!json.is_boolean()) {
            context.Error("expected a boolean");
            return;
        }
        value = json.get<bool>();
    }
    static nlohmann::json Write(const T& value, WriteContext&) { return value; }
};

namespace detail {
// The integer `json` holds when it is one and fits T (2^64 - 1 is not -1).
template <typename T> std::optional<T> CheckedInteger(const nlohmann::json& json) {
    // Has to come before the signed branch, because the JSON library counts unsigned values as
    // integers too, and reading a large one as int64 would wrap it to a negative number. For an
    // int field, 3000000000 is above 2147483647 and gives nothing.
    if (json.is_number_unsigned()) {
        const auto wide = json.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(wide);
    }
    // A number written with a decimal point, even 3.0, is a float to the JSON library and is
    // refused.
    if (!json.is_number_integer()) {
        return std::nullopt;
    }
    const auto wide = json.get<std::int64_t>();
    // The upper bound is compared as unsigned because the maximum of a 64-bit unsigned T does not
    // fit in int64; testing wide > 0 first keeps negative values out of that cast. For an unsigned
    // T the minimum is 0, so -1 stops at the first test.
    if (wide < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (wide > 0 && static_cast<std::uint64_t>(wide) >
                         static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
        return std::nullopt;
    }
    return static_cast<T>(wide);
}

// The number `json` holds when it is finite and fits T (1e39 is no float).
template <typename T> std::optional<T> CheckedFloat(const nlohmann::json& json) {
    // Integers pass as well, so 3 is a valid float.
    if (!json.is_number()) {
        return std::nullopt;
    }
    const auto wide = json.get<double>();
    // The finite test is needed beside the range test, since a comparison with NaN is false and
    // would let it through. Values in range are rounded to the nearest T without an error.
    if (!std::isfinite(wide) ||
        std::fabs(wide) > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(wide);
}

// Gives text such as [0, 255] for std::uint8_t; std::to_string promotes small types to int, so
// they appear as numbers and not as characters.
template <typename T> std::string IntegerRange() {
    return "[" + std::to_string(std::numeric_limits<T>::min()) + ", " +
           std::to_string(std::numeric_limits<T>::max()) + "]";
}
} // namespace detail

// bool is excluded because std::is_integral holds for it too, and two matching specialisations
// would be ambiguous.
template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        if (const std::optional<T> checked = detail::CheckedInteger<T>(json)) {
            value = *checked;
        } else {
            context.Error("expected an integer in " + detail::IntegerRange<T>());
        }
    }
    static nlohmann::json Write(const T& value, WriteContext&) { return value; }
};

// Accepts a member's name or its number: for PuppetState both "Dead" and 1 give Dead, while 7 is
// refused. Names are compared exactly, including case.
template <typename T> struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static_assert(HasEnumMembers<T>::value,
                  "a stored enumeration declares its members (EnumMembers<T>)");
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        std::optional<T> read;
        if (json.is_string()) {
            read = EnumFromName<T>(json.get<std::string>());
        } else if (const auto number = detail::CheckedInteger<std::int64_t>(json)) {
            read = EnumFromNumber<T>(*number);
        }
        if (!read) {
            context.Error("expected one of " + Names());
            return;
        }
        value = *read;
    }
    // Files hold the number, for example 2 for PuppetState::Frozen, even if the value was read by
    // name. Renumbering an enumeration therefore changes the meaning of files already written.
    static nlohmann::json Write(const T& value, WriteContext&) {
        return static_cast<std::int64_t>(value);
    }

private:
    // Lists the choices for the error message, for PuppetState "Alive (0), Dead (1), Frozen (2)".
    static std::string Names() {
        std::string names;
        for (const EnumMember<T>& member : EnumMembers<T>::list) {
            names += (names.empty() ? "" : ", ") + std::string(member.name) + " (" +
                     std::to_string(static_cast<std::int64_t>(member.value)) + ")";
        }
        return IsEnumFlags<T>::value ? names + " or a combination of them" : names;
    }
};

template <typename T> struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& json, T& value, ReadContext& context) {
        if (const std::optional<T> checked = detail::CheckedFloat<T>(json)) {
            value = *checked;
        } else {
            // Tells a number that does not fit, such as 1e39 for a float, from something that is
            // no number at all.
            context.Error(json.is_number() ? "expected a finite number within the range of a " +
                                                 std::string(sizeof(T) == 4 ? "float" : "double")
                                           : "expected a number");
        }
    }
    static nlohmann::json Write(const T& value, WriteContext&) {
        // Only float needs the detour through its shortest form; a double is already the type JSON
        // numbers are kept in.
        if constexpr (std::is_same_v<T, float>) {
            return WriteFloat(value);
        } else {
            return value;
        }
    }
};

template <> struct JsonCodec<std::string> {
    static void Read(const nlohmann::json& json, std::string& value, ReadContext& context) {
        if (!json.is_string()) {
            context.Error("expected a string");
            return;
        }
        value = json.get<std::string>();
    }
    static nlohmann::json Write(const std::string& value, WriteContext&) { return value; }
};

namespace detail {
// Reads a fixed-size array of numbers; false (with an error) on mismatch.
template <std::size_t N>
bool ReadFloats(const nlohmann::json& json, std::array<float, N>& out, ReadContext& context) {
    // The length must match exactly: [1, 2] is not taken as a Vector3 with z at 0.
    if (!json.is_array() || json.size() != N) {
        context.Error("expected an array of " + std::to_string(N) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> checked = CheckedFloat<float>(json[i]);
        if (!checked) {
            // Must be alive during the Error call, so that the message belongs to element i.
            ReadContext::Scope scope(context, i);
            context.Error("expected a finite number within the range of a float");
            // Stops at the first bad number and may leave out half filled, which is why callers
            // copy it only on true.
            return false;
        }
        out[i] = *checked;
    }
    return true;
}
template <typename... F> nlohmann::json WriteFloats(F... values) {
    return nlohmann::json::array({WriteFloat(values)...});
}
} // namespace detail

template <> struct JsonCodec<Vector2> {
    static void Read(const nlohmann::json& json, Vector2& value, ReadContext& context) {
        std::array<float, 2> f{};
        if (detail::ReadFloats(json, f, context)) {
            value = Vector2(f[0], f[1]);
        }
    }
    static nlohmann::json Write(const Vector2& v, WriteContext&) {
        return detail::WriteFloats(v.x, v.y);
    }
};

template <> struct JsonCodec<Vector2Int> {
    static void Read(const nlohmann::json& json, Vector2Int& value, ReadContext& context) {
        std::optional<int> x;
        std::optional<int> y;
        // The order of the tests matters: the size is checked before json[0] and json[1] are read.
        // Both numbers land in temporaries first, so a bad second one does not leave the field
        // with a new x and an old y.
        if (!json.is_array() || json.size() != 2 || !(x = detail::CheckedInteger<int>(json[0])) ||
            !(y = detail::CheckedInteger<int>(json[1]))) {
            context.Error("expected an array of 2 integers in " + detail::IntegerRange<int>());
            return;
        }
        value = Vector2Int(*x, *y);
    }
    static nlohmann::json Write(const Vector2Int& v, WriteContext&) {
        return nlohmann::json::array({v.x, v.y});
    }
};

template <> struct JsonCodec<Vector3> {
    static void Read(const nlohmann::json& json, Vector3& value, ReadContext& context) {
        std::array<float, 3> f{};
        if (detail::ReadFloats(json, f, context)) {
            value = Vector3(f[0], f[1], f[2]);
        }
    }
    static nlohmann::json Write(const Vector3& v, WriteContext&) {
        return detail::WriteFloats(v.x, v.y, v.z);
    }
};

template <> struct JsonCodec<Vector4> {
    static void Read(const nlohmann::json& json, Vector4& value, ReadContext& context) {
        std::array<float, 4> f{};
        if (detail::ReadFloats(json, f, context)) {
            value = Vector4(f[0], f[1], f[2], f[3]);
        }
    }
    static nlohmann::json Write(const Vector4& v, WriteContext&) {
        return detail::WriteFloats(v.x, v.y, v.z, v.w);
    }
};

// Rotations are stored as quaternions [x, y, z, w] (exact round trip) and may
// be authored as Euler angles {"euler": [x, y, z]}.
template <> struct JsonCodec<Quaternion> {
    static void Read(const nlohmann::json& json, Quaternion& value, ReadContext& context) {
        // Applies only when "euler" is the sole key. Any other object falls through to the array
        // read below, which reports that it expected 4 numbers.
        if (json.is_object() && json.contains("euler") && json.size() == 1) {
            ReadContext::Scope scope(context, "euler");
            std::array<float, 3> e{};
            if (detail::ReadFloats(json["euler"], e, context)) {
                value = Quaternion::Euler(e[0], e[1], e[2]);
            }
            // Leaves after a failed read as well, so that the object is not reported a second time
            // as a bad array.
            return;
        }
        std::array<float, 4> f{};
        if (detail::ReadFloats(json, f, context)) {
            value = Quaternion(f[0], f[1], f[2], f[3]);
        }
    }
    static nlohmann::json Write(const Quaternion& q, WriteContext&) {
        return detail::WriteFloats(q.x, q.y, q.z, q.w);
    }
};

// Colours: [r, g, b, a] or "#RRGGBB[AA]".
template <> struct JsonCodec<Color> {
    static void Read(const nlohmann::json& json, Color& value, ReadContext& context) {
        // A string is judged only as a hex colour and never reaches the array read. In the array
        // form all four numbers are required, alpha included.
        if (json.is_string()) {
            if (auto parsed = Color::FromHex(json.get<std::string>())) {
                value = *parsed;
            } else {
                context.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
            return;
        }
        std::array<float, 4> f{};
        if (detail::ReadFloats(json, f, context)) {
            value = Color(f[0], f[1], f[2], f[3]);
        }
    }
    // A colour read from hex is written back as an array of four numbers.
    static nlohmann::json Write(const Color& c, WriteContext&) {
        return detail::WriteFloats(c.r, c.g, c.b, c.a);
    }
};

template <> struct JsonCodec<Rect> {
    static void Read(const nlohmann::json& json, Rect& value, ReadContext& context) {
        std::array<float, 4> f{};
        // The order in the file is x, y, width, height, and Write below has to keep the same one.
        if (detail::ReadFloats(json, f, context)) {
            value = Rect(f[0], f[1], f[2], f[3]);
        }
    }
    static nlohmann::json Write(const Rect& r, WriteContext&) {
        return detail::WriteFloats(r.x, r.y, r.width, r.height);
    }
};

template <typename T> struct JsonCodec<std::vector<T>> {
    // Anything but an array leaves the field as it was. With an array the old elements are dropped
    // at once, and one that fails to read keeps the value of T() while the rest are still read, so
    // the length always matches the file.
    static void Read(const nlohmann::json& json, std::vector<T>& value, ReadContext& context) {
        if (!json.is_array()) {
            context.Error("expected an array");
            return;
        }
        // Sized before reading: reference fix-ups keep element addresses.
        value.assign(json.size(), T());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(context, i);
            JsonCodec<T>::Read(json[i], value[i], context);
        }
    }
    static nlohmann::json Write(const std::vector<T>& value, WriteContext& context) {
        nlohmann::json array = nlohmann::json::array();
        // Each element goes through its own codec, so vectors of vectors or of references work
        // too.
        for (const T& element : value) {
            array.push_back(JsonCodec<T>::Write(element, context));
        }
        return array;
    }
};

template <typename T> struct JsonCodec<Ref<T>> {
    static void Read(const nlohmann::json& json, Ref<T>& value, ReadContext& context) {
        // The callback keeps this address and may run after Read has returned, so the Ref must not
        // move until references are resolved.
        Ref<T>* field = &value;
        // A null target clears the field and counts as success. A target that is not a T leaves
        // the field empty and returns false, which tells the context that the types do not match.
        context.ReadReference(json, StaticTypeOf<T>(), [field](Object* target) {
            *field = target ? Ref<Object>(target).template As<T>() : Ref<T>();
            return !target || static_cast<bool>(*field);
        });
    }
    static nlohmann::json Write(const Ref<T>& value, WriteContext& context) {
        // An empty reference passes on as a null pointer, since dynamic_cast of null gives null.
        return context.WriteReference(dynamic_cast<const Object*>(value.get()));
    }
};

} // namespace engine
