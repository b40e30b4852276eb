#pragma once
// Registers the toolkit's types and the demo's own behaviours (the cart's driver and seat pose,
// the statue's splitter).

namespace toolkit_demo {

void RegisterDemoTypes();

} // namespace toolkit_demo
