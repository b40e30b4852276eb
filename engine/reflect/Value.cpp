/*
 * Converts Values among booleans, numbers and text, and names the kind a Value holds for error
 * messages. Each conversion tries the alternatives it accepts in turn and throws
 * std::invalid_argument for the rest, such as vectors, references and the empty state. Text takes
 * the same route everywhere: ParseNumber first, then the numeric rule of the target.
 */
#include "engine/reflect/Value.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/math/Mathf.h"

namespace engine {

namespace {
struct KindName {
    const char* operator()(std::monostate) const { return "none"; }
    const char* operator()(bool) const { return "bool"; }
    const char* operator()(std::int64_t) const { return "int"; }
    const char* operator()(double) const { return "float"; }
    const char* operator()(const std::string&) const { return "string"; }
    const char* operator()(const Vector2&) const { return "Vector2"; }
    const char* operator()(const Vector3&) const { return "Vector3"; }
    const char* operator()(const Vector4&) const { return "Vector4"; }
    const char* operator()(const Quaternion&) const { return "Quaternion"; }
    const char* operator()(const Color&) const { return "Color"; }
    const char* operator()(const Ref<Object>&) const { return "reference"; }
};

std::int64_t RoundHalfEven(double value) {
    // 2^63 is exact in a double; anything at or past it has no int64.
    constexpr double kLimit = 9223372036854775808.0;
    // Under the default rounding mode nearbyint sends ties to the even neighbour: 2.5 gives 2, 3.5
    // gives 4.
    const double rounded = std::nearbyint(value);
    // This must precede the cast, since converting an out-of-range double to an integer is
    // undefined. NaN and infinities fail isfinite, while -2^63 itself still fits and passes.
    if (!std::isfinite(value) || rounded >= kLimit || rounded < -kLimit) {
        throw std::invalid_argument("cannot convert " + std::to_string(value) + " to an integer");
    }
    return static_cast<std::int64_t>(rounded);
}

// from_chars ignores the locale and skips no leading spaces. It stops at the first character it
// cannot use, so "1.5x" leaves ptr short of end and is rejected; empty text fails through the
// error code.
double ParseNumber(const std::string& text) {
    double parsed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || ptr != end) {
        throw std::invalid_argument("text \"" + text + "\" is not a number");
    }
    return parsed;
}
} // namespace

// Throws on every path, which is why the conversions below can end with this call and no return.
void detail::ThrowValueKind(const Value& value, const char* expected) {
    throw std::invalid_argument(std::string("expected ") + expected + ", got " +
                                ValueKindName(value));
}

const char* ValueKindName(const Value& value) {
    return std::visit(KindName{}, value);
}

bool ToBool(const Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i != 0;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d != 0.0;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (*s == "true" || *s == "True") {
            return true;
        }
        if (*s == "false" || *s == "False") {
            return false;
        }
        // Other text counts by its numeric value: "0.0" is false, "2" is true, and "yes" throws
        // from ParseNumber.
        return ParseNumber(*s) != 0.0;
    }
    detail::ThrowValueKind(value, "bool");
}

std::int64_t ToInt(const Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return RoundHalfEven(*d);
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        // Text is rounded like a float, so "2.5" gives 2. The words "true" and "false" are not
        // numbers and throw here, unlike in ToBool.
        return RoundHalfEven(ParseNumber(*s));
    }
    detail::ThrowValueKind(value, "int");
}

double ToDouble(const Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1.0 : 0.0;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return ParseNumber(*s);
    }
    detail::ThrowValueKind(value, "float");
}

std::string ToText(const Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        // ToBool accepts this spelling, so a boolean survives the trip through text.
        return *b ? "True" : "False";
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that parses back to the same
        // double: 0.1 gives "0.1" and 1.0 gives "1". That form fits well within 64 characters, so
        // the error code is not consulted.
        auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, ptr);
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    detail::ThrowValueKind(value, "string");
}

} // namespace engine
