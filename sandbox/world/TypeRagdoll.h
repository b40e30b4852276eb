/*
 * Fixes the character kinds as integers and names them twice, once for code and once for
 * reflection. A new kind has to go into the enum, the switch and the list, spelled alike.
 */
#pragma once
// The character kind; its value indexes every per-kind list (templates, limits).

#include <cstdint>
#include <string_view>

#include "engine/reflect/EnumMembers.h"

namespace sandbox {

enum class TypeRagdoll : std::int32_t { Pilkin = 0, Apple = 1, Corn = 2, None = 3 };

constexpr std::string_view TypeRagdollName(TypeRagdoll kind) {
    switch (kind) {
    case TypeRagdoll::Pilkin:
        return "Pilkin";
    case TypeRagdoll::Apple:
        return "Apple";
    case TypeRagdoll::Corn:
        return "Corn";
    case TypeRagdoll::None:
        break;
    }
    // None ends here, and so does a number cast from outside the enum.
    return "None";
}

} // namespace sandbox

template <> struct engine::EnumMembers<sandbox::TypeRagdoll> {
    static constexpr EnumMember<sandbox::TypeRagdoll> list[] = {
        {"Pilkin", sandbox::TypeRagdoll::Pilkin},
        {"Apple", sandbox::TypeRagdoll::Apple},
        {"Corn", sandbox::TypeRagdoll::Corn},
        {"None", sandbox::TypeRagdoll::None}};
};
