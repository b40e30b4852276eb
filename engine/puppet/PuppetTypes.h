#pragma once
// Small value types of the active-ragdoll layer.

namespace engine {

enum class PuppetState { Alive = 0, Dead = 1, Frozen = 2 };

// How a muscle leaves the puppet: Sever removes its joint to the rest of the
// body; Explode does the same and throws the cut parts outwards.
enum class MuscleDisconnectMode { Sever, Explode };

} // namespace engine
