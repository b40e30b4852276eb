#pragma once
// The lesson enumerations and the damage interface as the lesson code names it.

#include <cstdint>

#include "sandbox/world/IDamageable.h"

namespace sandbox::Code::Source::Lessons {

using IDamageable = sandbox::IDamageable;

enum class EnemyUnitType : std::int32_t { Small = 1, Medium = 2, Big = 4, Boss = 8 };

// A set of EnemyUnitType bits.
enum class EnemyUnitTypeFlags : std::int32_t { None = 0, Small = 1, Medium = 2, Big = 4, Boss = 8 };

// Editor drawing choice only.
enum class DrawGizmosType : std::int32_t { Always = 0, OnSelected = 1, Never = 2 };

} // namespace sandbox::Code::Source::Lessons
