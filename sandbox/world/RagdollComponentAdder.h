#pragma once
// Template authoring: puts one fresh RagdollComponent, bound to the unit, on
// every body part of the character.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class SkeletonDisconnector;
class Unit;

// Missing (null in a template file) is told apart from empty.
using RigidbodyList = std::optional<std::vector<engine::Ref<engine::Rigidbody>>>;

class RagdollComponentAdder : public engine::Behaviour {
    ENGINE_COMPONENT(RagdollComponentAdder, engine::Behaviour)
public:
    RagdollComponentAdder();

    engine::Ref<Unit> currentUnit;
    engine::Ref<SkeletonDisconnector> sceletonDisconector; // kept with the template; unread
    RigidbodyList rigidbodies;

    // Every body of the hierarchy, replacing the list.
    void RefreshComponents();
    // Fails (std::logic_error) on a missing or empty list and changes nothing then.
    void ApplyAll();
    // Replaces any part component on each listed body with a new, bound one.
    void AddComponents();
    void SetKinematic(bool status);
    void SetGravity(bool status);

private:
    template <typename F> void ForEachBody(F&& apply) const;
};

} // namespace sandbox

namespace engine {
template <> struct JsonCodec<sandbox::RigidbodyList> {
    static void Read(const nlohmann::json& json, sandbox::RigidbodyList& value,
                     ReadContext& context);
    static nlohmann::json Write(const sandbox::RigidbodyList& value, WriteContext& context);
};
} // namespace engine
