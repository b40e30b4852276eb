#pragma once
// A picture for images: a rectangle of a texture with an optional border
// (pixels kept unstretched when sliced). Sprites live for the process like
// textures. Procedural ones (rounded panels, simple icons) are white with
// anti-aliased alpha so that an image's colour tints them.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/reflect/JsonCodec.h"

namespace engine {

class Texture;

// Pause: two bars; Clock: a dial with hands; StepForward: a triangle against a bar;
// Save / Load: an arrow down into / up out of a tray.
enum class SpriteIcon {
    Circle,
    Check,
    Cross,
    Plus,
    Minus,
    ArrowLeft,
    ArrowRight,
    Star,
    Pause,
    Clock,
    StepForward,
    Save,
    Load
};

class Sprite final : public Object {
public:
    std::string name;

    const Texture* texture() const { return texture_.get(); }
    // Pixels of the texture, from its bottom-left.
    const Rect& rect() const { return rect_; }
    // Unstretched margins in pixels: left, bottom, right, top.
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 textureSize() const { return textureSize_; }
    // rect() as texture coordinates.
    Rect uvRect() const;
    // How scene files name it ({"asset": ...} or {"builtin": ...}).
    const nlohmann::json& description() const { return description_; }

    // All of `texture` (or `rect` of it) with `border`; throws
    // std::invalid_argument when the rectangle leaves the texture.
    static Ref<Sprite> Create(Texture& texture, const Rect& rect, const Vector4& border = {},
                              float pixelsPerUnit = 100.0f);
    // A PNG under the assets root, cached by path and border.
    static Ref<Sprite> Load(std::string_view assetPath, const Vector4& border = {});
    // A white panel of `width` x `height` pixels with corners of `radius`
    // pixels, sliced at the radius (so it stretches to any size).
    static Ref<Sprite> RoundedRect(int width, int height, int radius);
    // The outline of such a panel, `thickness` pixels wide.
    static Ref<Sprite> RoundedOutline(int width, int height, int radius, int thickness);
    // A white icon of `size` x `size` pixels.
    static Ref<Sprite> Icon(SpriteIcon icon, int size = 64);

    Sprite(Texture& texture, const Rect& rect, const Vector4& border, float pixelsPerUnit);

private:
    // A cached white sprite whose alpha is the coverage of `inside` (pixels, y up).
    static Ref<Sprite> Procedural(nlohmann::json description, int width, int height,
                                  const Vector4& border,
                                  const std::function<bool(float, float)>& inside);

    Ref<Texture> texture_;
    Rect rect_;
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
    Vector2 textureSize_;
    nlohmann::json description_;
};

// {"asset": "sprites/card.png", "border": [l, b, r, t]},
// {"builtin": "roundedRect", "size": [w, h], "radius": r},
// {"builtin": "roundedOutline", "size": [w, h], "radius": r, "thickness": t},
// {"builtin": "icon", "icon": "check", "size": s}; null for none.
template <> struct JsonCodec<Ref<Sprite>> {
    static void Read(const nlohmann::json& json, Ref<Sprite>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<Sprite>& value, WriteContext& context);
};

} // namespace engine
