/*
 * Loads TrueType files and bakes their glyphs into textures for drawing text. Load returns a
 * cached font or reads and parses the file; Atlas then packs a fixed set of characters at one
 * pixel size, turns the bitmap into a texture and keeps the result for later calls. DecodeUtf8
 * yields code points that FontAtlas::glyph can look up, and its replacement character U+FFFD is
 * among the baked ones.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <stb_truetype.h>

#include "engine/core/AssetCache.h"
#include "engine/core/RegularFile.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// Baked ranges: printable ASCII, Latin-1 and a few symbols the interface uses.
struct Range {
    char32_t first;
    int count;
};
// Must contain '?', because FontAtlas::glyph falls back to it without a further check.
constexpr std::array<Range, 5> kRanges = {
    {{0x20, 95}, {0xA0, 96}, {0x2022, 1}, {0x2026, 1}, {0xFFFD, 1}}};
} // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

// stbtt_fontinfo keeps a pointer into the file bytes, not a copy, so data_ must stay unchanged for
// the font's whole life.
Font::Font(std::vector<unsigned char> data, std::string name)
    : data_(std::move(data)), info_(std::make_unique<Info>()), name_(std::move(name)) {
    if (!stbtt_InitFont(&info_->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        throw std::runtime_error("font \"" + name_ + "\" is not a TrueType file");
    }
}

// Defined here, where Info is complete, because unique_ptr<Info> needs that to delete it.
Font::~Font() = default;

Font& Font::Load(const std::filesystem::path& path) {
    // The key is the path as spelled, so two spellings of one file give two fonts.
    const std::string key = "font:" + path.string();
    if (auto* cached = AssetCache::Current().Find<Font>(key)) {
        return *cached;
    }
    const std::string bytes =
        ReadRegularFile(path, "font \"" + path.string() + "\"", kBinaryFileCap);
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    Font& font =
        AssetCache::Current().Adopt(std::make_unique<Font>(std::move(data), path.stem().string()));
    // Reached only once parsing has succeeded, so a file that fails is not remembered under its
    // key.
    AssetCache::Current().Remember(key, font);
    return font;
}

Font& Font::Default(bool bold) {
    return Load(std::string(kDejaVuFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"));
}

const Glyph& FontAtlas::glyph(char32_t codepoint) const {
    auto found = glyphs_.find(codepoint);
    if (found == glyphs_.end()) {
        found = glyphs_.find(U'?');
    }
    return found->second;
}

namespace {
int GlyphCount() {
    int count = 0;
    for (const Range& range : kRanges) {
        count += range.count;
    }
    return count;
}

// Packs every range at `pixelSize` into a square of `side` pixels; false when it does not fit.
bool Pack(const unsigned char* data, int pixelSize, int side, std::vector<unsigned char>& alpha,
          std::vector<stbtt_packedchar>& packed) {
    alpha.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    packed.assign(static_cast<std::size_t>(GlyphCount()), stbtt_packedchar{});
    stbtt_pack_context context;
    // Stride 0 means tightly packed rows; the 1 keeps a pixel of padding between glyphs, so
    // texture filtering does not pick up a neighbour.
    if (!stbtt_PackBegin(&context, alpha.data(), side, side, 0, 1, nullptr)) {
        return false;
    }
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const Range& range : kRanges) {
        stbtt_pack_range r{};
        r.font_size = static_cast<float>(pixelSize);
        r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        r.num_chars = range.count;
        // Each range fills its own slice in kRanges order: the second starts at 95, the third at
        // 191. Atlas reads the slices back with one running index.
        r.chardata_for_range = packed.data() + offset;
        offset += range.count;
        ranges.push_back(r);
    }
    const int ok =
        stbtt_PackFontRanges(&context, data, 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&context);
    return ok != 0;
}
} // namespace

const FontAtlas& Font::Atlas(int pixelSize) {
    // Clamping comes before the lookup, so sizes 600 and 512 share one atlas.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& slot = atlases_[pixelSize];
    if (slot) {
        return *slot;
    }
    std::vector<unsigned char> alpha;
    std::vector<stbtt_packedchar> packed;
    int side = 64;
    // Tries squares of 64, 128, 256 and so on; Pack resets both buffers first, so a failed try
    // leaves nothing behind.
    while (!Pack(data_.data(), pixelSize, side, alpha, packed)) {
        side *= 2;
    }
    // The bitmap is top-down; textures are bottom-up.
    std::vector<Color32> pixels(alpha.size());
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // With side 64, output row 0 reads bitmap row 63.
            const auto a = alpha[static_cast<std::size_t>((side - 1 - y) * side + x)];
            pixels[static_cast<std::size_t>(y * side + x)] = Color32(255, 255, 255, a);
        }
    }
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = pixelSize;
    Texture& texture = *Texture::Create(side, side, pixels);
    texture.name = name_ + "@" + std::to_string(pixelSize);
    texture.wrapMode = WrapMode::Clamp;
    atlas->texture = &texture;

    // This scale makes ascent minus descent equal pixelSize, so lineHeight() comes to pixelSize
    // plus the scaled gap.
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    atlas->ascent = static_cast<float>(ascent) * scale;
    atlas->descent = static_cast<float>(descent) * scale;
    atlas->lineGap = static_cast<float>(gap) * scale;

    const float inv = 1.0f / static_cast<float>(side);
    int index = 0;
    for (const Range& range : kRanges) {
        for (int i = 0; i < range.count; ++i, ++index) {
            const stbtt_packedchar& c = packed[static_cast<std::size_t>(index)];
            Glyph glyph;
            // stb measures y down from the baseline and from the bitmap's top.
            glyph.box = Rect::MinMaxRect(c.xoff, -c.yoff2, c.xoff2, -c.yoff);
            // v is flipped to match the reversed rows: with side 64, a glyph in bitmap rows 0 to
            // 16 gets v from 0.75 to 1.
            glyph.uv =
                Rect::MinMaxRect(c.x0 * inv, 1.0f - c.y1 * inv, c.x1 * inv, 1.0f - c.y0 * inv);
            glyph.advance = c.xadvance;
            atlas->glyphs_[range.first + static_cast<char32_t>(i)] = glyph;
        }
    }
    slot = std::move(atlas);
    return *slot;
}

// Scales the font's kerning as Atlas scales its metrics, so for sizes within 1..512 the result
// adds directly to Glyph::advance.
float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    const float scale = stbtt_ScaleForPixelHeight(&info_->font, static_cast<float>(pixelSize));
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // A stray continuation byte, a byte that starts no sequence, or a sequence cut off by the
        // end of the text gives one U+FFFD and uses up one byte.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask strips the length bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 gives 3,
        // then 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so E2 41 42 gives U+FFFD, A, B and
        // keeps both letters.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

} // namespace engine
