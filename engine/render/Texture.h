#pragma once
// A 2D RGBA texture: a CPU copy of its pixels (rows bottom to top, so uv (0, 0)
// is the bottom-left pixel) that the GL backend uploads whenever `version()`
// changes. Textures loaded or created here live for the process in the asset
// cache; each remembers the description it was made from for scene files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Bitmap.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    std::string name;

    explicit Texture(Bitmap image);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Bitmap& image() const { return image_; }
    Color32 GetPixel(int x, int y) const { return image_.At(x, y); }
    // Replaces the pixels (w * h, rows bottom to top); the GPU copy follows.
    void SetPixels(int width, int height, const std::vector<Color32>& pixels);
    // Bumped on every change of pixels or sampling settings.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // The description scene files store ({"asset": ...} or null for code-made).
    const nlohmann::json& description() const { return description_; }
    void SetDescription(nlohmann::json description) { description_ = std::move(description); }

    // A PNG under the assets root, cached by path. Throws std::invalid_argument
    // for paths outside the root and std::runtime_error for unreadable files.
    static Ref<Texture> Load(std::string_view assetPath);
    // A texture from pixels (w * h, rows bottom to top); throws
    // std::invalid_argument when the sizes do not match.
    static Ref<Texture> Create(int w, int h, const std::vector<Color32>& pixels);
    // A w x h checker board of two colours in cells of `cell` pixels.
    static Ref<Texture> Checker(int w, int h, int cell, Color32 a, Color32 b);
    // 1 x 1 white; what "no texture" samples.
    static Texture& White();

protected:
    // A texture whose pixels live on the GPU only (render targets).
    Texture(int width, int height);

private:
    Bitmap image_;
    std::uint64_t version_ = 1;
    nlohmann::json description_;
};

// {"asset": "sprites/crate.png"}, a render texture {"renderTexture": "name", ...}; null for none.
template <> struct JsonCodec<Ref<Texture>> {
    static void Read(const nlohmann::json& json, Ref<Texture>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<Texture>& value, WriteContext& context);
};

} // namespace engine

template <> struct engine::EnumMembers<engine::FilterMode> {
    static constexpr EnumMember<engine::FilterMode> list[] = {
        {"Point", engine::FilterMode::Point}, {"Bilinear", engine::FilterMode::Bilinear}};
};

template <> struct engine::EnumMembers<engine::WrapMode> {
    static constexpr EnumMember<engine::WrapMode> list[] = {{"Repeat", engine::WrapMode::Repeat},
                                                            {"Clamp", engine::WrapMode::Clamp}};
};
