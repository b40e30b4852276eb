/*
 * Implements both damage overloads for a target that keeps no health: the plain one writes a log
 * line, and the detailed one throws.
 */
#include "sandbox/attack/DamageableLesson.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& DamageableLesson::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<DamageableLesson, Component>(
        "Code.Source.Lessons.DamageableLesson");
    return type;
}

void DamageableLesson::ApplyDamage(float, const engine::Ray&, const engine::RaycastHit&) {
    throw std::logic_error("DamageableLesson.ApplyDamage with hit details is not implemented");
}

void DamageableLesson::ApplyDamage(float damage) {
    // Shortest round-trip form: 10 reads "10", 2.5 reads "2.5".
    char digits[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end; 32
    // characters are enough for any float in this form.
    const auto end = std::to_chars(digits, digits + sizeof digits, damage).ptr;
    engine::Log::Debug("Damage " + std::string(digits, end) + " is applied!");
}

} // namespace sandbox::Code::Source::Lessons
