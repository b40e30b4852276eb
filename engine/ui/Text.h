#pragma once
// A graphic showing a string in DejaVu Sans (regular or bold), laid out in
// its rectangle. Glyphs are baked at the canvas's pixel size so overlay text
// stays crisp whatever the scale factor.

#include <string>

#include "engine/core/math/Vector2.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text final : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    std::string text;  // UTF-8
    int fontSize = 14; // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f; // multiple of the font's line height

    Font& font() const;
    // Canvas units the text needs on one line per paragraph.
    Vector2 preferredSize() const;

    void Populate(UiMesh& mesh) override;

private:
    TextSettings Settings() const;
};

} // namespace engine

template <> struct engine::EnumMembers<engine::FontStyle> {
    static constexpr EnumMember<engine::FontStyle> list[] = {{"Normal", engine::FontStyle::Normal},
                                                             {"Bold", engine::FontStyle::Bold}};
};

template <> struct engine::EnumMembers<engine::HorizontalWrapMode> {
    static constexpr EnumMember<engine::HorizontalWrapMode> list[] = {
        {"Wrap", engine::HorizontalWrapMode::Wrap},
        {"Overflow", engine::HorizontalWrapMode::Overflow}};
};
