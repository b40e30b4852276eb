#pragma once

namespace toolkit {

// Registers the character, input and camera components for reflection and scene files.
void RegisterCharacterTypes();

} // namespace toolkit
