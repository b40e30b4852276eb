#pragma once

namespace engine {

// Registers every render component so that scene files can name them.
void RegisterRenderTypes();

} // namespace engine
