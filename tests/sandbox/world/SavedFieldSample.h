/*
 * Builds the one saved field that the file and document tests share, with values distinctive
 * enough that one lost on the way through JSON shows.
 */
#pragma once
// A saved field with one thing of each kind and every state off its default.

#include "sandbox/world/SavedField.h"

namespace sandbox::saved_field_testing {

inline SavedField Sample() {
    SavedField field;
    field.savedAt = "2026-12-25 02:30";
    field.cameraPosition = {4.0f, 3.5f, -20.0f};
    field.cameraFov = 42.5f;
    SavedThing pilkin;
    pilkin.templatePath = "templates/Pilkin.json";
    pilkin.unit = true;
    pilkin.kind = TypeRagdoll::Apple;
    pilkin.alive = false;
    pilkin.position = {1.0f, 2.0f, 0.0f};
    pilkin.rotation = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // A body is addressed by child indices, not by name.
    pilkin.bodies.push_back({{0, 2},
                             {1.5f, 2.25f, 0.0f},
                             engine::Quaternion::identity(),
                             {0.0f, -1.0f, 0.0f},
                             {0.1f, 0.0f, 0.0f}});
    SavedThing crate;
    crate.templatePath = "templates/props/crate.json";
    crate.frozen = true;
    crate.intact = false;
    crate.rotation = engine::Quaternion::identity();
    // The order matters: tests read the character as things[0] and the crate as things[1], and
    // pop_back drops the crate.
    field.things = {pilkin, crate};
    return field;
}

} // namespace sandbox::saved_field_testing
