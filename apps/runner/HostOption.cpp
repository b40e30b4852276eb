/*
 * Declares the --host option and turns the chosen name into a host backend for a world. The name
 * is checked only when InstallHost runs, so a wrong one passes the command-line parser and throws
 * std::invalid_argument from HostNamed.
 */
#include "apps/runner/HostOption.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/host/DesktopHost.h"
#include "engine/platform/host/Host.h"
#include "engine/platform/host/RecordingHost.h"
#include "engine/runtime/World.h"

namespace runner {

namespace {
std::shared_ptr<engine::HostBackend> HostNamed(const std::string& name) {
    if (name == "desktop") {
        return std::make_shared<engine::DesktopHost>();
    }
    if (name == "recording") {
        return std::make_shared<engine::RecordingHost>();
    }
    if (name == "none") {
        // A null backend is a valid choice here and means nobody answers; an unknown name throws
        // instead.
        return nullptr;
    }
    throw std::invalid_argument("--host expects desktop, recording or none, got \"" + name + "\"");
}
} // namespace

void DeclareHostOption(CommandLine& commandLine) {
    commandLine.Option("--host", "desktop|recording|none",
                       "who answers the host bridge: the simulated host application (desktop, "
                       "the default in a window), a recorder whose callbacks a script fires with "
                       "hostCallback (recording, the default with --headless), or nobody (none)");
}

void InstallHost(engine::World& world, const CommandLine::Parsed& parsed) {
    // An explicit --host wins over --headless, so "--headless --host desktop" still gets the
    // desktop host.
    const std::string name =
        parsed.Text("--host").value_or(parsed.Has("--headless") ? "recording" : "desktop");
    // SetBackend takes no world argument, so the target world has to be made current before the
    // call.
    world.MakeCurrent();
    engine::Host::SetBackend(HostNamed(name));
}

} // namespace runner
