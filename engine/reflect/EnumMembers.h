#pragma once
// The declared members of an enumeration stored in files, so that reading
// accepts only those (by name or by number) and never a value the code does
// not know. An enumeration becomes storable by specialising EnumMembers:
//   template <> struct engine::EnumMembers<LightType> {
//       static constexpr EnumMember<LightType> list[] = {
//           {"Directional", LightType::Directional}, {"Point", LightType::Point}};
//   };
// A flag set sets `flags` to true: any combination of declared bits is valid.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename T> struct EnumMember {
    std::string_view name;
    T value;
};

template <typename T> struct EnumMembers;

template <typename T, typename = void> struct HasEnumMembers : std::false_type {};
template <typename T>
struct HasEnumMembers<T, std::void_t<decltype(EnumMembers<T>::list)>> : std::true_type {};

template <typename T, typename = void> struct IsEnumFlags : std::false_type {};
template <typename T>
struct IsEnumFlags<T, std::void_t<decltype(EnumMembers<T>::flags)>>
    : std::bool_constant<EnumMembers<T>::flags> {};

// The member named `name`.
template <typename T> std::optional<T> EnumFromName(std::string_view name) {
    for (const EnumMember<T>& member : EnumMembers<T>::list) {
        if (member.name == name) {
            return member.value;
        }
    }
    return std::nullopt;
}

// The enumeration value of `number` when it is declared (or, for flags, made of
// declared bits).
template <typename T> std::optional<T> EnumFromNumber(std::int64_t number) {
    using U = std::underlying_type_t<T>;
    std::int64_t bits = 0;
    for (const EnumMember<T>& member : EnumMembers<T>::list) {
        const auto value = static_cast<std::int64_t>(static_cast<U>(member.value));
        if (value == number) {
            return member.value;
        }
        bits |= value;
    }
    if (IsEnumFlags<T>::value && number >= 0 && (number & ~bits) == 0) {
        return static_cast<T>(static_cast<U>(number));
    }
    return std::nullopt;
}

} // namespace engine
