#include "toolkit/RegisterToolkitTypes.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/puppet/RegisterPuppetTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "toolkit/object/ApplicationFramerateController.h"
#include "toolkit/object/CollisionHealthController.h"
#include "toolkit/object/ComponentExampleConfiguration.h"
#include "toolkit/object/ConfigurationEventController.h"
#include "toolkit/object/ManagerSimulationPhysics.h"
#include "toolkit/object/ObjectColliderPhysics.h"
#include "toolkit/object/ObjectParticlePhysics.h"
#include "toolkit/object/ObjectRaycastPhysics.h"
#include "toolkit/object/ObjectTriggerPhysics.h"
#include "toolkit/object/RigidbodyInterpolationPhysics.h"
#include "toolkit/object/WorldTimeController.h"

namespace toolkit {

void RegisterToolkitTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPuppetTypes();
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
}

} // namespace toolkit
