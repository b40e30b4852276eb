#pragma once

namespace engine {

// Registers every animation component so that scene files can name them.
void RegisterAnimTypes();

} // namespace engine
