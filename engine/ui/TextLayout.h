#pragma once
// Lays text out in a rectangle: lines broken at '\n' and, when wrapping, at
// spaces (a word longer than the line is broken where it overflows), each line
// aligned, the block aligned vertically. Shared by Text and the immediate-mode
// labels. Units are pixels of the atlas; the caller scales them.

#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    Font* font = nullptr;
    int pixelSize = 14;         // em height in atlas pixels
    float unitsPerPixel = 1.0f; // output units per atlas pixel
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f; // multiple of the font's line height
    Color color = Color::white();
};

struct TextLine {
    std::u32string text;
    float width = 0.0f; // output units
};

// Lines of `text` within `width` output units.
std::vector<TextLine> BreakLines(std::u32string_view text, const TextSettings& settings,
                                 float width);
// Glyph quads of `text` laid out in `area` (output units, y up).
void LayoutText(std::string_view text, const Rect& area, const TextSettings& settings,
                UiMesh& mesh);
// Width and height the text needs without wrapping (output units).
Vector2 MeasureText(std::string_view text, const TextSettings& settings);

} // namespace engine

template <> struct engine::EnumMembers<engine::TextAnchor> {
    static constexpr EnumMember<engine::TextAnchor> list[] = {
        {"UpperLeft", engine::TextAnchor::UpperLeft},
        {"UpperCenter", engine::TextAnchor::UpperCenter},
        {"UpperRight", engine::TextAnchor::UpperRight},
        {"MiddleLeft", engine::TextAnchor::MiddleLeft},
        {"MiddleCenter", engine::TextAnchor::MiddleCenter},
        {"MiddleRight", engine::TextAnchor::MiddleRight},
        {"LowerLeft", engine::TextAnchor::LowerLeft},
        {"LowerCenter", engine::TextAnchor::LowerCenter},
        {"LowerRight", engine::TextAnchor::LowerRight}};
};
