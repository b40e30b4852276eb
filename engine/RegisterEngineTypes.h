#pragma once

namespace engine {

// Registers the component types of every engine layer (physics, render, interface, animation,
// audio, puppet) so that scene files can name them.
void RegisterEngineTypes();

} // namespace engine
