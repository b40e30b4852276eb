#pragma once
// The immediate-mode GUI: components implementing IGuiDrawer get OnGUI once
// per frame in the render phase (after the canvases, drawn on top of them)
// and draw with the GUI calls, in rectangles measured in screen pixels from
// the top-left corner.

#include <string_view>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct GUIStyle {
    int fontSize = 12; // pixels
    Color color = Color::white();
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

class IGuiDrawer {
public:
    // Makes sure the current world runs the GUI pass, and joins the drawers it
    // visits (a list, so the pass never walks the whole scene).
    IGuiDrawer();
    virtual ~IGuiDrawer();
    IGuiDrawer(const IGuiDrawer&) = delete;
    IGuiDrawer& operator=(const IGuiDrawer&) = delete;
    virtual void OnGUI() = 0;
};

class GUI {
public:
    // Text in `position` (pixels from the top-left). Only inside OnGUI;
    // throws std::logic_error elsewhere.
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style = {});
};

} // namespace engine
