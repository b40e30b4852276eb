#include "sandbox/world/PointerOverWidget.h"

namespace sandbox {

// The widget layer is not linked into the game yet; until it is, nothing is
// ever over a widget.
bool IsPointerOverWidget(engine::Vector2) {
    return false;
}

} // namespace sandbox
