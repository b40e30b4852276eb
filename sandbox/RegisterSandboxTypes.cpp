#include "sandbox/RegisterSandboxTypes.h"

#include "sandbox/world/ConfigObjectsCount.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox {

void RegisterSandboxTypes() {
    ConfigObjectsCount::StaticType();
    ObjectDestroyer::StaticType();
    ObjectsLimeter::StaticType();
    SceneObjects::StaticType();
}

} // namespace sandbox
