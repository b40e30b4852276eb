#pragma once
// One body part of a puppet: its rigid body, the joint that links it to its
// parent part (empty on the root), the bone of the animated skeleton whose
// pose it follows, and the parent muscle's index. Muscles are listed parents
// first, so a parent's index is always lower than its children's.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Transform.h"

namespace engine {

struct Muscle {
    std::string name;
    Ref<Rigidbody> rigidbody;
    Ref<ConfigurableJoint> joint; // on the part's object, connected to the parent part's body
    Ref<Transform> target;        // bone of the animated skeleton
    int parentIndex = -1;         // -1 on the root muscle only
    float weight = 1.0f;          // 0..1, this muscle's share of the puppet's muscle weight
    float strength = 100.0f;      // N·m, drive torque at full weight
    float pinWeight = 0.0f; // 0..1, how strongly the part is turned towards its bone's rotation

    // Run-time state, not stored in scene files.
    bool disconnected = false; // left the puppet: limp, unpinned
    Quaternion bodyToBone;     // the part's rotation in its bone's frame at bind time
};

template <> struct JsonCodec<Muscle> {
    static void Read(const nlohmann::json& json, Muscle& value, ReadContext& context);
    static nlohmann::json Write(const Muscle& value, WriteContext& context);
};

} // namespace engine
