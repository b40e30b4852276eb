#pragma once

namespace engine {

// Registers every physics component type so that scene files can name them.
void RegisterPhysicsTypes();

} // namespace engine
