#pragma once
// Who answers an app's host bridge (--host desktop|recording|none): the
// simulated host application, a recorder whose callbacks a script can fire,
// or nobody.

#include "apps/runner/CommandLine.h"

namespace engine {
class World;
}

namespace runner {

void DeclareHostOption(CommandLine& commandLine);
// Installs the chosen host in `world` before the scene loads: desktop when
// windowed, recording with --headless, unless --host says otherwise.
void InstallHost(engine::World& world, const CommandLine::Parsed& parsed);

} // namespace runner
