#pragma once
// Small value types of the active-ragdoll layer.

#include "engine/reflect/EnumMembers.h"

namespace engine {

enum class PuppetState { Alive = 0, Dead = 1, Frozen = 2 };

// How a muscle leaves the puppet: Sever removes its joint to the rest of the
// body; Explode does the same and throws the cut parts outwards.
enum class MuscleDisconnectMode { Sever, Explode };

} // namespace engine

template <> struct engine::EnumMembers<engine::MuscleDisconnectMode> {
    static constexpr EnumMember<engine::MuscleDisconnectMode> list[] = {
        {"Sever", engine::MuscleDisconnectMode::Sever},
        {"Explode", engine::MuscleDisconnectMode::Explode}};
};

template <> struct engine::EnumMembers<engine::PuppetState> {
    static constexpr EnumMember<engine::PuppetState> list[] = {
        {"Alive", engine::PuppetState::Alive},
        {"Dead", engine::PuppetState::Dead},
        {"Frozen", engine::PuppetState::Frozen}};
};
