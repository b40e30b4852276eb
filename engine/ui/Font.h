#pragma once
// A TrueType font (through stb_truetype) with glyph atlases baked per pixel
// size on first use: Latin-1 and a few symbols, white with coverage alpha.
// Metrics are pixels, y up from the baseline.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"

namespace engine {

class Texture;

struct Glyph {
    Rect box;          // pixels from the pen position on the baseline, y up
    Rect uv;           // in the atlas texture
    float advance = 0; // pixels to the next pen position
};

class FontAtlas {
public:
    int pixelSize = 0;    // the em height the glyphs were baked at
    float ascent = 0.0f;  // pixels above the baseline
    float descent = 0.0f; // pixels below the baseline (negative)
    float lineGap = 0.0f; // pixels between lines
    const Texture* texture = nullptr;

    float lineHeight() const { return ascent - descent + lineGap; }
    // The glyph of `codepoint`, or of '?' when the atlas lacks it.
    const Glyph& glyph(char32_t codepoint) const;

private:
    friend class Font;
    std::map<char32_t, Glyph> glyphs_;
};

class Font final : public Object {
public:
    // DejaVu Sans (regular or bold) from the system's font folder.
    static Font& Default(bool bold = false);
    // Any TrueType file; throws std::runtime_error naming it when unreadable.
    static Font& Load(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    // The atlas for glyphs `pixelSize` pixels high (clamped to 1..512).
    const FontAtlas& Atlas(int pixelSize);
    // Pixels to add between two glyphs at `pixelSize`.
    float Kerning(char32_t left, char32_t right, int pixelSize) const;

    explicit Font(std::vector<unsigned char> data, std::string name);
    ~Font() override;

private:
    struct Info;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::string name_;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
