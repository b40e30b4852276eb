/*
 * Registers the engine's types, then the toolkit's, and remembers which ones belong to the
 * toolkit. The split is made by position: a scoped recorder notes the registry's size once the
 * engine is done, and on leaving the function it copies everything added since into a shared set.
 * IsToolkitType then answers from that set. The order of the calls therefore decides the answer: a
 * type first registered ahead of the recorder does not count as the toolkit's.
 */
#include "toolkit/RegisterToolkitTypes.h"

#include <set>

#include "engine/RegisterEngineTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/RegisterCharacterTypes.h"
#include "toolkit/object/ApplicationFramerateController.h"
#include "toolkit/object/CollisionHealthController.h"
#include "toolkit/object/CollisionMaterialController.h"
#include "toolkit/object/ComponentExampleConfiguration.h"
#include "toolkit/object/ConfigurationEventController.h"
#include "toolkit/object/ManagerSimulationPhysics.h"
#include "toolkit/object/MaterialOffsetAnimator.h"
#include "toolkit/object/ObjectActiveController.h"
#include "toolkit/object/ObjectColliderPhysics.h"
#include "toolkit/object/ObjectColorVisual.h"
#include "toolkit/object/ObjectDestroyController.h"
#include "toolkit/object/ObjectImpulsePhysics.h"
#include "toolkit/object/ObjectMovementAnimator.h"
#include "toolkit/object/ObjectOverallAudio.h"
#include "toolkit/object/ObjectParticlePhysics.h"
#include "toolkit/object/ObjectRaycastPhysics.h"
#include "toolkit/object/ObjectSnapPhysics.h"
#include "toolkit/object/ObjectSpawnController.h"
#include "toolkit/object/ObjectStateAnimator.h"
#include "toolkit/object/ObjectStateController.h"
#include "toolkit/object/ObjectTeleportController.h"
#include "toolkit/object/ObjectTeleportableController.h"
#include "toolkit/object/ObjectTimerController.h"
#include "toolkit/object/ObjectTriggerPhysics.h"
#include "toolkit/object/ParameterLinkerController.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"
#include "toolkit/object/WorldTimeController.h"

namespace toolkit {

namespace {
std::set<const engine::TypeInfo*>& ToolkitTypes() {
    // Built on first use, so the set exists whenever a caller reaches it, whatever the
    // initialisation order of other statics.
    static std::set<const engine::TypeInfo*> types;
    return types;
}

// Every type registered while it lives is the toolkit's: the engine's are all
// registered before it starts.
class ToolkitTypeRecorder {
public:
    // Holds a count rather than an iterator, since registering more types may move the registry's
    // storage.
    ToolkitTypeRecorder() : before_(engine::TypeRegistry::Instance().All().size()) {}
    ~ToolkitTypeRecorder() {
        // Both ends of the range come from this one result. The slice relies on the registry
        // appending: with 40 types before and 75 after, positions 40 to 74 are recorded. If
        // nothing was added, the range is empty and the set stays as it was.
        const auto all = engine::TypeRegistry::Instance().All();
        ToolkitTypes().insert(all.begin() + static_cast<std::ptrdiff_t>(before_), all.end());
    }
    ToolkitTypeRecorder(const ToolkitTypeRecorder&) = delete;
    ToolkitTypeRecorder& operator=(const ToolkitTypeRecorder&) = delete;

private:
    std::size_t before_;
};
} // namespace

void RegisterToolkitTypes() {
    // Engine types must be in place before the recorder below takes its count, or they would be
    // recorded as the toolkit's.
    engine::SceneObject::ReflectedType();
    engine::RegisterEngineTypes();
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and
    // record nothing. Types registered from here to the closing brace are recorded, those from
    // RegisterCharacterTypes() included.
    const ToolkitTypeRecorder recorder;
    // The toolkit's own types, one StaticType() call each:
    // object/
    ComponentBaseConfiguration::StaticType();
    ComponentExampleConfiguration::StaticType();
    ConfigurationEventController::StaticType();
    ManagerSimulationPhysics::StaticType();
    RigidbodyInterpolationPhysics::StaticType();
    WorldTimeController::StaticType();
    ApplicationFramerateController::StaticType();
    ObjectCollisionPhysics::CollisionData::StaticType();
    ObjectCollisionPhysics::StaticType();
    ObjectColliderPhysics::StaticType();
    ObjectTriggerPhysics::StaticType();
    ObjectRaycastPhysics::StaticType();
    ObjectParticlePhysics::StaticType();
    ObjectHealthController::StaticType();
    CollisionHealthController::StaticType();
    ObjectStateController::StaticType();
    ObjectStateAnimator::StaticType();
    ObjectTimerController::StaticType();
    ObjectMovementAnimator::StaticType();
    MaterialOffsetAnimator::StaticType();
    ObjectColorVisual::StaticType();
    ParameterLinkerController::StaticType();
    ObjectActiveController::StaticType();
    ObjectDestroyController::StaticType();
    ObjectSpawnController::StaticType();
    ObjectImpulsePhysics::StaticType();
    ObjectSnapPhysics::StaticType();
    ObjectOverallAudio::StaticType();
    CollisionMaterialController::StaticType();
    ObjectTeleportController::StaticType();
    ObjectTeleportableController::StaticType();
    // character/
    RegisterCharacterTypes();
}

// Compares by address, not by name. The set is filled when the recorder is destroyed, so the
// answer is false for every type until the first RegisterToolkitTypes() call ends.
bool IsToolkitType(const engine::TypeInfo& type) {
    return ToolkitTypes().contains(&type);
}

} // namespace toolkit
