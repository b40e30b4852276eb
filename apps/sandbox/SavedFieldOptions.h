#pragma once
// --load FILE (a saved field put on the field before the first frame) and
// --save FILE (the field saved after the last frame), for scripted runs. The
// files are any the user names; what a save names inside (templates) still
// resolves through the scene's creators only.

#include "apps/runner/AppRunner.h"

namespace sandbox::app {

void DeclareSavedFieldOptions(runner::CommandLine& commandLine);
void LoadSavedField(engine::World& world, const runner::CommandLine::Parsed& parsed);
void SaveSavedField(engine::World& world, const runner::CommandLine::Parsed& parsed);
// The slots' state for the dump: open mode, message, and each slot's file time.
nlohmann::json DumpSaves(engine::World& world);

} // namespace sandbox::app
