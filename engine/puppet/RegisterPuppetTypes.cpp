/*
 * Calls Puppet::StaticType for its side effect, discarding the returned type.
 */
#include "engine/puppet/RegisterPuppetTypes.h"

#include "engine/puppet/Puppet.h"

namespace engine {

void RegisterPuppetTypes() {
    Puppet::StaticType();
}

} // namespace engine
