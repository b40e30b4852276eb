#pragma once
// Explosion receivers around a blast, as mines and grenades find them: one
// entry per collider whose own object carries an IDemageble, in query order.
// Entries are handles, so a receiver destroyed before the blast is skipped.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "sandbox/world/IDemageble.h"

namespace sandbox {

using DemagebleReceivers = std::vector<engine::Ref<IDemageble>>;

DemagebleReceivers CollectReceivers(const std::vector<engine::Collider*>& colliders);
// Explosion on every receiver still alive, in order.
void ExplodeReceivers(const DemagebleReceivers& receivers, float force, engine::Vector3 point,
                      float radius);

} // namespace sandbox
