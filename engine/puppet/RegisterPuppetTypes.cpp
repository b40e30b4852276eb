#include "engine/puppet/RegisterPuppetTypes.h"

#include "engine/puppet/PuppetMaster.h"

namespace engine {

void RegisterPuppetTypes() {
    PuppetMaster::StaticType();
}

} // namespace engine
