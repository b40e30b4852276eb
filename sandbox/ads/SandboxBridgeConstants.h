#pragma once
// The host's names for the bridge, read from the host bridge's settings (the
// host supplies them with the package it ships).

#include <string>

#include "engine/platform/host/Host.h"

namespace sandbox {

class SandboxBridgeConstants {
public:
    // The host package that holds the bridge.
    static std::string pluginPackage() { return engine::Host::settings().pluginPackage; }
    // The bridge class instantiated as the bridge object.
    static std::string consentAds() { return engine::Host::settings().BridgeClass(); }
    // The callback interface the callback object implements.
    static std::string adCallbackClass() { return engine::Host::settings().CallbackInterface(); }
};

} // namespace sandbox
