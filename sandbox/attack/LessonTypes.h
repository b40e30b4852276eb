/*
 * Supplies the lesson enums with name tables that reflection code can read at compile time, and an
 * alias that makes IDamageable here the very same type as sandbox::IDamageable.
 */
#pragma once
// The lesson enumerations and the damage interface as the lesson code names it.

#include <cstdint>

#include "engine/reflect/EnumMembers.h"
#include "sandbox/world/IDamageable.h"

namespace sandbox::Code::Source::Lessons {

using IDamageable = sandbox::IDamageable;

// Each value is a separate bit that matches the same name in EnemyUnitTypeFlags, so a cast turns a
// unit type into a one-member set. Small with Big is 1 | 4 = 5.
enum class EnemyUnitType : std::int32_t { Small = 1, Medium = 2, Big = 4, Boss = 8 };

// A set of EnemyUnitType bits.
enum class EnemyUnitTypeFlags : std::int32_t { None = 0, Small = 1, Medium = 2, Big = 4, Boss = 8 };

// Editor drawing choice only.
enum class DrawGizmosType : std::int32_t { Always = 0, OnSelected = 1, Never = 2 };

} // namespace sandbox::Code::Source::Lessons

// An explicit specialisation must be declared before anything instantiates the primary template
// for that enum, hence its place beside the enum. A new enumerator needs its own row here.
template <> struct engine::EnumMembers<sandbox::Code::Source::Lessons::DrawGizmosType> {
    static constexpr EnumMember<sandbox::Code::Source::Lessons::DrawGizmosType> list[] = {
        {"Always", sandbox::Code::Source::Lessons::DrawGizmosType::Always},
        {"OnSelected", sandbox::Code::Source::Lessons::DrawGizmosType::OnSelected},
        {"Never", sandbox::Code::Source::Lessons::DrawGizmosType::Never}};
};

template <> struct engine::EnumMembers<sandbox::Code::Source::Lessons::EnemyUnitType> {
    static constexpr EnumMember<sandbox::Code::Source::Lessons::EnemyUnitType> list[] = {
        {"Small", sandbox::Code::Source::Lessons::EnemyUnitType::Small},
        {"Medium", sandbox::Code::Source::Lessons::EnemyUnitType::Medium},
        {"Big", sandbox::Code::Source::Lessons::EnemyUnitType::Big},
        {"Boss", sandbox::Code::Source::Lessons::EnemyUnitType::Boss}};
};

template <> struct engine::EnumMembers<sandbox::Code::Source::Lessons::EnemyUnitTypeFlags> {
    // Values of this enum combine: 5 has no row of its own and stands for Small and Big together.
    static constexpr bool flags = true;
    static constexpr EnumMember<sandbox::Code::Source::Lessons::EnemyUnitTypeFlags> list[] = {
        {"None", sandbox::Code::Source::Lessons::EnemyUnitTypeFlags::None},
        {"Small", sandbox::Code::Source::Lessons::EnemyUnitTypeFlags::Small},
        {"Medium", sandbox::Code::Source::Lessons::EnemyUnitTypeFlags::Medium},
        {"Big", sandbox::Code::Source::Lessons::EnemyUnitTypeFlags::Big},
        {"Boss", sandbox::Code::Source::Lessons::EnemyUnitTypeFlags::Boss}};
};
