#pragma once

namespace engine {

// Registers the puppet layer's components so that scene files can name them.
void RegisterPuppetTypes();

} // namespace engine
