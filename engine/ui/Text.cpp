/*
 * Turns a text component's fields into layout settings and hands them to the shared text layout,
 * both for drawing and for measuring. Populate and preferredSize build their settings afresh
 * through Settings, so a changed field or canvas scale takes effect at the next call. Nothing is
 * cached here.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Atlas pixels per canvas unit on world-space canvases (they are seen at any size).
constexpr float kWorldPixelsPerUnit = 2.0f;
} // namespace

const TypeInfo& Text::StaticType() {
    static const TypeInfo& type = DefineComponent<Text, Graphic>("Text", [](TypeBuilder<Text>& t) {
        t.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("fontStyle", &Text::fontStyle)
            .Field("alignment", &Text::alignment)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("lineSpacing", &Text::lineSpacing);
    });
    return type;
}

Font& Text::font() const {
    return Font::Default(fontStyle == FontStyle::Bold);
}

TextSettings Text::Settings() const {
    Canvas* on = canvas();
    float pixelsPerUnit = 1.0f;
    if (on) {
        pixelsPerUnit = on->rootCanvas().renderMode == Canvas::RenderMode::WorldSpace
                            ? kWorldPixelsPerUnit
                            : on->scaleFactor();
    }
    TextSettings s;
    s.font = &font();
    // Whole atlas pixels, and at least 1 because unitsPerPixel divides by it.
    s.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit)));
    // Undoes the rounding so that the laid-out size stays fontSize: 15 units at scale 1.25 bake at
    // 19 pixels (18.75 rounded), and 19 times 15/19 is 15 units again.
    s.unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(s.pixelSize);
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    s.color = drawColor();
    return s;
}

Vector2 Text::preferredSize() const {
    return MeasureText(text, Settings());
}

void Text::Populate(UiMesh& mesh) {
    if (fontSize <= 0) {
        return;
    }
    LayoutText(text, rectTransform().rect(), Settings(), mesh);
}

} // namespace engine
