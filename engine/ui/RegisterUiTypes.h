#pragma once

namespace engine {

// Registers every interface component so that scene files can name them.
void RegisterUiTypes();

} // namespace engine
