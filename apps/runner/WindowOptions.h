#pragma once
// The options every windowed program shares: --headless, --frames N, --dt S,
// --screenshot FILE, --screenshot-every N DIR and --size WxH.

#include "apps/runner/CommandLine.h"
#include "engine/platform/SdlRuntime.h"

namespace runner {

void DeclareWindowOptions(CommandLine& commandLine);
// Headless runs and runs of a fixed length step an exact dt (1/60 s unless
// given) and stop after --frames (600 headless unless given).
engine::RunOptions ReadWindowOptions(const CommandLine::Parsed& parsed, std::string title);

} // namespace runner
