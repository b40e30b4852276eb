#pragma once
// Who answers the sandbox's host bridge (--host desktop|recording|none) and
// the script action that answers for the host: hostCallback, a callback
// method name such as "onAdClose", invoked by the recording host on the proxy
// it was handed last, from a thread of its own, before the frame runs.

#include "apps/runner/AppRunner.h"

namespace sandbox::app {

void DeclareHostOption(runner::CommandLine& commandLine);
// Installs the chosen host in `world` before the scene loads: desktop when
// windowed, recording with --headless, unless --host says otherwise.
void InstallHost(engine::World& world, const runner::CommandLine::Parsed& parsed);
runner::ScriptAction HostCallbackAction();

} // namespace sandbox::app
