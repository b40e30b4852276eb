/*
 * Names a value's type and gathers callback proxies without repeats.
 */
#include "engine/platform/host/HostValue.h"

#include <algorithm>
#include <array>

namespace engine {

std::string_view HostValueTypeName(const HostValue& value) {
    // Order must follow the alternatives of HostValue, as index() selects the name.
    static constexpr std::array<std::string_view, std::variant_size_v<HostValue>> kNames = {
        "nothing", "bool", "int", "long", "float", "double", "string", "object", "proxy", "long[]"};
    return kNames[value.index()];
}

void AddNewProxies(const HostArgs& args, std::vector<std::shared_ptr<JavaProxy>>& proxies) {
    for (const HostValue& arg : args) {
        const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&arg);
        // Searches the growing list, so a proxy passed twice is added once; null proxies are
        // skipped.
        if (proxy && *proxy && std::find(proxies.begin(), proxies.end(), *proxy) == proxies.end()) {
            proxies.push_back(*proxy);
        }
    }
}

} // namespace engine
