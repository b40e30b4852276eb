/*
 * Looks a method up in the target's runtime type by name and number of arguments, then invokes it.
 * Argument types are not compared here, and a failed lookup throws before anything is called.
 */
#include "sandbox/world/ComponentCommand.h"

#include <stdexcept>
#include <string>

namespace sandbox {

void RunComponentCommand(engine::Component& target, std::string_view method,
                         const std::vector<engine::Value>& arguments) {
    const engine::TypeInfo& type = target.GetType();
    const engine::MethodInfo* info = type.FindMethod(method, arguments.size());
    if (!info) {
        throw std::logic_error(type.name() + " on \"" + target.name() + "\" has no method " +
                               std::string(method) + " taking " + std::to_string(arguments.size()) +
                               " arguments");
    }
    info->invoke(target, arguments);
}

} // namespace sandbox
