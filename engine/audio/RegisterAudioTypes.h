#pragma once

namespace engine {

// Registers every audio component so that scene files can name them.
void RegisterAudioTypes();

} // namespace engine
