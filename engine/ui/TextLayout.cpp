/*
 * Breaks UTF-32 text into measured lines and turns them into glyph quads. BreakLines splits at
 * newlines and hands each paragraph to BreakParagraph when wrapping; LayoutText places the result
 * in a rectangle, and MeasureText runs the same breaking without wrapping to get a size. Width and
 * the pen in LayoutText both step by Advance, so measured and drawn widths agree. Glyph metrics
 * are in atlas pixels and are multiplied by unitsPerPixel on the way out.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {
// A next of 0 marks the end of the line, where no kerning applies.
float Advance(const FontAtlas& atlas, Font& font, char32_t c, char32_t next, int pixelSize) {
    return atlas.glyph(c).advance + (next ? font.Kerning(c, next, pixelSize) : 0.0f);
}

float Width(std::u32string_view text, const TextSettings& s, const FontAtlas& atlas) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width +=
            Advance(atlas, *s.font, text[i], i + 1 < text.size() ? text[i + 1] : 0, s.pixelSize);
    }
    return width * s.unitsPerPixel;
}

// Greedy breaking of one paragraph (no '\n' inside).
void BreakParagraph(std::u32string_view paragraph, const TextSettings& s, const FontAtlas& atlas,
                    float width, std::vector<TextLine>& lines) {
    std::u32string line;
    std::size_t at = 0;
    // Inclusive, so a trailing space adds one last empty word and stays in the line if it fits.
    while (at <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(U' ', at), paragraph.size());
        const std::u32string_view word = paragraph.substr(at, space - at);
        std::u32string candidate =
            line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        // The space at a break belongs to neither line: when "a b" is too wide, "a" is pushed and
        // "b" starts the next line.
        if (!line.empty() && Width(candidate, s, atlas) > width) {
            lines.push_back({line, Width(line, s, atlas)});
            candidate = std::u32string(word);
        }
        // A word wider than the line is cut where it overflows.
        while (candidate.size() > 1 && Width(candidate, s, atlas) > width) {
            // Starting at 1 puts at least one character on each line, so the loop ends even when
            // no glyph fits. With room for 4 equal glyphs, a 10-letter word gives lines of 4 and 4
            // and leaves 2 to start the next.
            std::size_t fit = 1;
            while (fit < candidate.size() &&
                   Width(candidate.substr(0, fit + 1), s, atlas) <= width) {
                ++fit;
            }
            lines.push_back({candidate.substr(0, fit), Width(candidate.substr(0, fit), s, atlas)});
            candidate.erase(0, fit);
        }
        line = std::move(candidate);
        at = space + 1;
    }
    lines.push_back({line, Width(line, s, atlas)});
}

// Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so 5 % 3 =
// 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
float Fraction(TextAnchor anchor, bool horizontal) {
    const int index = static_cast<int>(anchor);
    const int part = horizontal ? index % 3 : index / 3;
    return static_cast<float>(part) * 0.5f;
}
} // namespace

std::vector<TextLine> BreakLines(std::u32string_view text, const TextSettings& s, float width) {
    const FontAtlas& atlas = s.font->Atlas(s.pixelSize);
    std::vector<TextLine> lines;
    std::size_t at = 0;
    // Inclusive, so empty text and the end after a final newline each give an empty line. The
    // result therefore has at least one line, and callers may use size() - 1.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', at), text.size());
        const std::u32string_view paragraph = text.substr(at, end - at);
        if (s.wrap) {
            BreakParagraph(paragraph, s, atlas, width, lines);
        } else {
            lines.push_back({std::u32string(paragraph), Width(paragraph, s, atlas)});
        }
        at = end + 1;
    }
    return lines;
}

void LayoutText(std::string_view text, const Rect& area, const TextSettings& s, UiMesh& mesh) {
    if (text.empty() || !s.font) {
        return;
    }
    const FontAtlas& atlas = s.font->Atlas(s.pixelSize);
    const std::vector<TextLine> lines = BreakLines(DecodeUtf8(text), s, area.width);
    const float unit = s.unitsPerPixel;
    const float lineHeight = atlas.lineHeight() * s.lineSpacing * unit;
    // Line spacing counts only between baselines, not above the first line or below the last.
    const float blockHeight =
        (atlas.ascent - atlas.descent) * unit + lineHeight * static_cast<float>(lines.size() - 1);
    // Upper anchors put the block's top at the top; lower ones its bottom at the bottom.
    const float top = area.yMax() - (area.height - blockHeight) * Fraction(s.alignment, false);
    // With y up, a 40-unit block in the middle of an area from 0 to 100 has its top at 100 - 60 *
    // 0.5 = 70, and the first baseline lies one ascent below that.
    float baseline = top - atlas.ascent * unit;
    for (const TextLine& line : lines) {
        float pen = area.xMin() + (area.width - line.width) * Fraction(s.alignment, true);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t c = line.text[i];
            const Glyph& glyph = atlas.glyph(c);
            // A glyph with an empty box adds no quad but still moves the pen.
            if (glyph.box.width > 0 && glyph.box.height > 0) {
                const Rect box(pen + glyph.box.x * unit, baseline + glyph.box.y * unit,
                               glyph.box.width * unit, glyph.box.height * unit);
                mesh.AddRect(box, glyph.uv, s.color, atlas.texture);
            }
            const char32_t next = i + 1 < line.text.size() ? line.text[i + 1] : 0;
            pen += Advance(atlas, *s.font, c, next, s.pixelSize) * unit;
        }
        baseline -= lineHeight;
    }
}

// Needs a font, unlike LayoutText, which returns without one. Empty text measures zero wide and
// one line high.
Vector2 MeasureText(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.wrap = false;
    const FontAtlas& atlas = s.font->Atlas(s.pixelSize);
    const std::vector<TextLine> lines = BreakLines(DecodeUtf8(text), s, 0.0f);
    float width = 0.0f;
    for (const TextLine& line : lines) {
        width = std::max(width, line.width);
    }
    const float unit = s.unitsPerPixel;
    const float height =
        (atlas.ascent - atlas.descent) * unit +
        atlas.lineHeight() * s.lineSpacing * unit * static_cast<float>(lines.size() - 1);
    return {width, height};
}

} // namespace engine
