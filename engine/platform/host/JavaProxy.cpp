/*
 * Moves the name into the member first and then checks the member, as the parameter is already
 * moved from.
 */
#include "engine/platform/host/JavaProxy.h"

#include <stdexcept>

namespace engine {

JavaProxy::JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {
    if (interfaceName_.empty()) {
        throw std::invalid_argument("interfaceName must not be empty");
    }
}

} // namespace engine
