#pragma once
// Whether a widget of the current event system lies under a screen point.
// Kept apart so that the drag system does not depend on the widget layer's
// internals.

#include "engine/core/math/Vector2.h"

namespace sandbox {

bool IsPointerOverWidget(engine::Vector2 screenPoint);

} // namespace sandbox
