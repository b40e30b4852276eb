#pragma once

namespace sandbox {

// True when the primary pointer's screen position is over at least one widget
// of the current event system.
bool IsPointerOverWidget();

} // namespace sandbox
