#pragma once
// Names of the host's bridge: the package that holds it, the class the game
// instantiates and the callback interface it implements. The host supplies
// them; the defaults are those of the host the game ships in.

#include <string>

namespace engine {

struct HostSettings {
    std::string pluginPackage = "pilkin.vodo.feature.game.sandbox";
    std::string bridgeClassName = "SandboxBridge";     // simple name, inside pluginPackage
    std::string callbackClassName = "SandboxCallback"; // simple name, inside pluginPackage

    std::string BridgeClass() const { return pluginPackage + "." + bridgeClassName; }
    std::string CallbackInterface() const { return pluginPackage + "." + callbackClassName; }
};

} // namespace engine
