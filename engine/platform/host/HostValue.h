#pragma once
// Values that cross the host bridge: the arguments and results of calls into
// the host, in the handful of shapes a Java method signature can take here.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
class JavaProxy;

// The host's name for one of its objects; 0 names none.
using HostObjectId = std::uint64_t;

struct HostObjectRef {
    HostObjectId id = 0;
    friend bool operator==(const HostObjectRef&, const HostObjectRef&) = default;
};

// A Java long[]: vibration patterns and the like.
using HostLongArray = std::vector<std::int64_t>;

using HostValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 HostObjectRef, std::shared_ptr<JavaProxy>, HostLongArray>;
using HostArgs = std::vector<HostValue>;

// "nothing", "bool", "int", "long", "float", "double", "string", "object", "proxy",
// "long[]".
std::string_view HostValueTypeName(const HostValue& value);

// Appends the proxies among `args` that `proxies` does not hold yet.
void AddNewProxies(const HostArgs& args, std::vector<std::shared_ptr<JavaProxy>>& proxies);

template <typename T> HostValue ToHostValue(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<V> && sizeof(V) <= sizeof(std::int32_t)) {
        return static_cast<std::int32_t>(value);
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return value;
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, JavaObject>) {
        return HostObjectRef{value.id()}; // the host's own object, by its id
    } else if constexpr (std::is_same_v<V, HostLongArray>) {
        return HostLongArray(std::forward<T>(value));
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<JavaProxy>>) {
        return std::shared_ptr<JavaProxy>(std::forward<T>(value));
    } else {
        static_assert(std::is_same_v<V, HostValue>, "no host representation for this type");
        return std::forward<T>(value);
    }
}

// The result of a host call as T: T{} when the host answered nothing (no host,
// or a call it ignores); std::runtime_error naming `what` for another type.
template <typename T> T FromHostValue(const HostValue& value, std::string_view what) {
    if (std::holds_alternative<std::monostate>(value)) {
        return T{};
    }
    if (const T* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    throw std::runtime_error(std::string(what) + " returned a " +
                             std::string(HostValueTypeName(value)) +
                             ", not the type the caller asked for");
}

} // namespace engine
