/*
 * Makes sprites from texture files or from shapes drawn in code, and reads and writes them as
 * small JSON descriptions. A procedural shape is a yes-or-no test on a point; Rasterise samples it
 * into a white texture with coverage in alpha. Load and Procedural look in the AssetCache first,
 * under a key made from the description, and build and register a sprite through Keep only on a
 * miss. The description therefore serves both as cache key and as saved form, so whatever alters
 * the picture must be in it. Bad sizes throw std::invalid_argument, which the JSON codec at the
 * end turns into a context error.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/AssetCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Supersampling grid per pixel edge of the procedural shapes (anti-aliasing).
constexpr int kSamples = 4;

using Inside = std::function<bool(float x, float y)>;

// A white texture whose alpha is the coverage of `inside` (pixel units, y up).
Ref<Texture> Rasterise(int width, int height, const Inside& inside) {
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid in the pixel: for x = 0 they
                    // fall at 0.125, 0.375, 0.625 and 0.875.
                    const float px =
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py =
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    covered += inside(px, py) ? 1 : 0;
                }
            }
            // All 16 samples inside give 255 and 8 of 16 give 127, as the integer division rounds
            // down. The product stays at or below 4080, so the cast comes last and cannot cut it
            // short.
            const auto alpha = static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
            pixels[static_cast<std::size_t>(y * width + x)] = Color32(255, 255, 255, alpha);
        }
    }
    return Texture::Create(width, height, pixels);
}

bool InsideRoundedRect(float x, float y, float width, float height, float radius) {
    const float qx = std::max(std::abs(x - width * 0.5f) - (width * 0.5f - radius), 0.0f);
    const float qy = std::max(std::abs(y - height * 0.5f) - (height * 0.5f - radius), 0.0f);
    return qx * qx + qy * qy <= radius * radius;
}

struct Segment {
    Vector2 a, b;
};

// Projects p on the segment and clamps to its ends, which gives strokes round caps and lets
// strokes that share an end join without a gap. The two ends must differ, or the division is by
// zero.
bool NearSegment(const Vector2& p, const Segment& s, float halfWidth) {
    const Vector2 ab = s.b - s.a;
    const float t = Mathf::Clamp01(Vector2::Dot(p - s.a, ab) / ab.sqrMagnitude());
    return (p - (s.a + ab * t)).sqrMagnitude() <= halfWidth * halfWidth;
}

// Even-odd rule: counts the edges crossed by a ray from p towards larger x, and an odd count means
// inside. j trails i by one, starting at the last point, so the outline closes itself.
bool InsidePolygon(const Vector2& p, const std::vector<Vector2>& points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2& a = points[i];
        const Vector2& b = points[j];
        // Comparing with > at both ends counts a vertex shared by two edges consistently. It also
        // skips horizontal edges, so the division after it never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Ten points in steps of 36 degrees, starting straight up, alternate between the tips at 0.46 and
// the notches at 0.19. The first tip lands at (0.5, 0.98).
std::vector<Vector2> StarPoints() {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        const float radius = (i % 2 == 0) ? 0.46f : 0.19f;
        points.emplace_back(0.5f + radius * std::cos(angle), 0.52f + radius * std::sin(angle));
    }
    return points;
}

// Icons drawn as strokes (unit square, y up) of this half width.
constexpr float kStroke = 0.065f;

// An open tray under `arrow`: the save and load icons.
std::vector<Segment> TrayStrokes(std::vector<Segment> arrow) {
    arrow.push_back({{0.2f, 0.36f}, {0.2f, 0.18f}});
    arrow.push_back({{0.2f, 0.18f}, {0.8f, 0.18f}});
    arrow.push_back({{0.8f, 0.18f}, {0.8f, 0.36f}});
    return arrow;
}

// Coordinates are in the unit square, so one table serves any pixel size. Some icons are only
// partly here: Clock lists its hands and gets its rim from OnClockRim, and StepForward lists its
// bar and gets its triangle from IconPolygon.
std::vector<Segment> IconStrokes(SpriteIcon icon) {
    switch (icon) {
    case SpriteIcon::Check:
        return {{{0.18f, 0.52f}, {0.40f, 0.30f}}, {{0.40f, 0.30f}, {0.82f, 0.74f}}};
    case SpriteIcon::Cross:
        return {{{0.24f, 0.24f}, {0.76f, 0.76f}}, {{0.24f, 0.76f}, {0.76f, 0.24f}}};
    case SpriteIcon::Plus:
        return {{{0.2f, 0.5f}, {0.8f, 0.5f}}, {{0.5f, 0.2f}, {0.5f, 0.8f}}};
    case SpriteIcon::Minus:
        return {{{0.2f, 0.5f}, {0.8f, 0.5f}}};
    case SpriteIcon::ArrowLeft:
        return {{{0.62f, 0.2f}, {0.34f, 0.5f}}, {{0.34f, 0.5f}, {0.62f, 0.8f}}};
    case SpriteIcon::ArrowRight:
        return {{{0.38f, 0.2f}, {0.66f, 0.5f}}, {{0.66f, 0.5f}, {0.38f, 0.8f}}};
    case SpriteIcon::Pause:
        return {{{0.36f, 0.24f}, {0.36f, 0.76f}}, {{0.64f, 0.24f}, {0.64f, 0.76f}}};
    case SpriteIcon::Clock:
        return {{{0.5f, 0.5f}, {0.5f, 0.74f}}, {{0.5f, 0.5f}, {0.68f, 0.42f}}};
    case SpriteIcon::StepForward:
        return {{{0.74f, 0.24f}, {0.74f, 0.76f}}};
    case SpriteIcon::Save:
        return TrayStrokes({{{0.5f, 0.84f}, {0.5f, 0.4f}},
                            {{0.5f, 0.36f}, {0.33f, 0.53f}},
                            {{0.5f, 0.36f}, {0.67f, 0.53f}}});
    case SpriteIcon::Load:
        return TrayStrokes({{{0.5f, 0.36f}, {0.5f, 0.8f}},
                            {{0.5f, 0.84f}, {0.33f, 0.67f}},
                            {{0.5f, 0.84f}, {0.67f, 0.67f}}});
    // These two have no strokes; IconShape handles them before it asks for any.
    case SpriteIcon::Circle:
    case SpriteIcon::Star:
        break;
    }
    return {};
}

// Filled areas drawn beside the strokes (unit square, y up).
std::vector<Vector2> IconPolygon(SpriteIcon icon) {
    if (icon == SpriteIcon::StepForward) {
        return {{0.26f, 0.24f}, {0.62f, 0.5f}, {0.26f, 0.76f}};
    }
    return {};
}

// The dial's rim, a ring of the stroke's width.
bool OnClockRim(const Vector2& p) {
    // With kStroke at 0.065 the ring runs from radius 0.29 to 0.42.
    const float r = (p - Vector2(0.5f, 0.5f)).magnitude();
    return r <= 0.42f && r >= 0.42f - 2.0f * kStroke;
}

// The names are indexed by the enum's value, so they must follow the order of SpriteIcon, and a
// new icon needs an entry here. They also go into the cache key and the saved JSON: renaming one
// makes ReadBuiltin refuse files that use the old name.
const char* IconName(SpriteIcon icon) {
    static constexpr std::array<const char*, 13> names = {
        "circle", "check", "cross", "plus",        "minus", "arrowLeft", "arrowRight",
        "star",   "pause", "clock", "stepForward", "save",  "load"};
    return names[static_cast<std::size_t>(icon)];
}

// Returns a test that takes pixel coordinates and divides them by size to reach the unit square.
// The lambdas hold their own copies of the points and strokes, so these are built once per icon
// rather than per sample, and the test stays valid after this function returns.
Inside IconShape(SpriteIcon icon, float size) {
    if (icon == SpriteIcon::Circle) {
        return [size](float x, float y) {
            const Vector2 p(x / size - 0.5f, y / size - 0.5f);
            return p.sqrMagnitude() <= 0.45f * 0.45f;
        };
    }
    if (icon == SpriteIcon::Star) {
        return [size, points = StarPoints()](float x, float y) {
            return InsidePolygon(Vector2(x / size, y / size), points);
        };
    }
    const bool rim = icon == SpriteIcon::Clock;
    return [size, rim, strokes = IconStrokes(icon), polygon = IconPolygon(icon)](float x, float y) {
        const Vector2 p(x / size, y / size);
        // The parts are joined by "or", so overlapping strokes, rim and polygon merge into one
        // shape and do not cancel out.
        return (rim && OnClockRim(p)) || (!polygon.empty() && InsidePolygon(p, polygon)) ||
               std::any_of(strokes.begin(), strokes.end(),
                           [&](const Segment& s) { return NearSegment(p, s, kStroke); });
    };
}

// Procedural sprites are rasterised at once: their sides are kept to a real
// texture's size so that a file cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

void RequireSide(int side, const char* what) {
    if (side <= 0 || side > kMaxSide) {
        throw std::invalid_argument(std::string(what) + " must be 1 to " +
                                    std::to_string(kMaxSide) + " pixels");
    }
}

// The two corner arcs on a side must fit along it: a 64 by 32 panel takes a radius of up to 16.
void RequirePanel(int width, int height, int radius) {
    RequireSide(width, "width");
    RequireSide(height, "height");
    if (radius < 0 || 2 * radius > std::min(width, height)) {
        throw std::invalid_argument("radius must be between 0 and half the smaller side");
    }
}

// nlohmann::json keeps object keys sorted by default, so descriptions with the same members give
// the same text in whatever order they were added.
std::string CacheKey(const nlohmann::json& description) {
    return "sprite:" + description.dump();
}

// The sprite's description_ must be set before this call, because the key is taken from it.
// Ownership goes to the cache, and the reference returned is to the sprite it adopted.
Sprite& Keep(std::unique_ptr<Sprite> sprite) {
    Sprite& kept = AssetCache::Current().Adopt(std::move(sprite));
    AssetCache::Current().Remember(CacheKey(kept.description()), kept);
    return kept;
}

} // namespace

// Does no checks of its own; Create checks the rectangle and the scale before it gets here. The
// texture's size is copied now, and uvRect divides by that copy.
Sprite::Sprite(Texture& texture, const Rect& rect, const Vector4& border, float pixelsPerUnit)
    : texture_(&texture), rect_(rect), border_(border), pixelsPerUnit_(pixelsPerUnit),
      textureSize_(static_cast<float>(texture.width()), static_cast<float>(texture.height())) {}

// A rect of (32, 0, 32, 64) in a 128 by 64 texture gives (0.25, 0, 0.25, 1).
Rect Sprite::uvRect() const {
    return Rect(rect_.x / textureSize_.x, rect_.y / textureSize_.y, rect_.width / textureSize_.x,
                rect_.height / textureSize_.y);
}

// Makes a new sprite on each call: it is adopted by the cache but not remembered under a key, and
// no description is set here.
Ref<Sprite> Sprite::Create(Texture& texture, const Rect& rect, const Vector4& border,
                           float pixelsPerUnit) {
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > w ||
        rect.yMax() > h) {
        throw std::invalid_argument("rect must lie inside the texture");
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0.0f)) {
        throw std::invalid_argument("pixelsPerUnit must be > 0");
    }
    return Ref<Sprite>(AssetCache::Current().Adopt(
        std::make_unique<Sprite>(texture, rect, border, pixelsPerUnit)));
}

Ref<Sprite> Sprite::Load(std::string_view assetPath, const Vector4& border) {
    nlohmann::json description = {{"asset", std::string(assetPath)}};
    // The border joins the description only when it is not zero, so leaving it out and passing
    // zeros lead to the same cache entry. The same file with another border is a separate sprite.
    if (border != Vector4()) {
        description["border"] = {border.x, border.y, border.z, border.w};
    }
    if (auto* cached = AssetCache::Current().Find<Sprite>(CacheKey(description))) {
        return Ref<Sprite>(cached);
    }
    Texture& texture = *Texture::Load(assetPath);
    auto sprite = std::make_unique<Sprite>(
        texture,
        Rect(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())),
        border, 100.0f);
    sprite->name = std::string(assetPath);
    // Must come before Keep, which builds the cache key from it.
    sprite->description_ = std::move(description);
    return Ref<Sprite>(Keep(std::move(sprite)));
}

// On a cache hit `inside` is never called, so the description has to name every parameter the
// shape depends on; otherwise two different shapes would share one sprite. It must also hold a
// string under "builtin", which becomes the name of texture and sprite.
Ref<Sprite> Sprite::Procedural(nlohmann::json description, int width, int height,
                               const Vector4& border,
                               const std::function<bool(float, float)>& inside) {
    if (auto* cached = AssetCache::Current().Find<Sprite>(CacheKey(description))) {
        return Ref<Sprite>(cached);
    }
    Texture& texture = *Rasterise(width, height, inside);
    // Read while the description is still whole; it is moved into the sprite further down.
    texture.name = description["builtin"].get<std::string>();
    auto sprite = std::make_unique<Sprite>(
        texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), border, 100.0f);
    sprite->name = texture.name;
    sprite->description_ = std::move(description);
    return Ref<Sprite>(Keep(std::move(sprite)));
}

// The border equals the radius on all four sides, so the curved corners lie wholly within it.
Ref<Sprite> Sprite::RoundedRect(int width, int height, int radius) {
    RequirePanel(width, height, radius);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const auto r = static_cast<float>(radius);
    return Procedural({{"builtin", "roundedRect"}, {"size", {width, height}}, {"radius", radius}},
                      width, height, Vector4(r, r, r, r),
                      [=](float x, float y) { return InsideRoundedRect(x, y, w, h, r); });
}

Ref<Sprite> Sprite::RoundedOutline(int width, int height, int radius, int thickness) {
    RequirePanel(width, height, radius);
    // A thickness above the radius would make the inner corner radius below negative. As the least
    // thickness is 1, an outline cannot have radius 0.
    if (thickness <= 0 || thickness > radius) {
        throw std::invalid_argument("thickness must be between 1 and the radius");
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const auto r = static_cast<float>(radius);
    const auto t = static_cast<float>(thickness);
    return Procedural({{"builtin", "roundedOutline"},
                       {"size", {width, height}},
                       {"radius", radius},
                       {"thickness", thickness}},
                      width, height, Vector4(r, r, r, r), [=](float x, float y) {
                          // Inside the outer shape but not inside the same shape shrunk by t on
                          // every side. The shift by t moves the point into the inner shape's own
                          // coordinates. With radius 8 and thickness 2 the inner corners have
                          // radius 6, so the band keeps its width around the bend.
                          return InsideRoundedRect(x, y, w, h, r) &&
                                 !InsideRoundedRect(x - t, y - t, w - 2 * t, h - 2 * t, r - t);
                      });
}

Ref<Sprite> Sprite::Icon(SpriteIcon icon, int size) {
    RequireSide(size, "size");
    return Procedural({{"builtin", "icon"}, {"icon", IconName(icon)}, {"size", size}}, size, size,
                      Vector4(), IconShape(icon, static_cast<float>(size)));
}

namespace {
// Sets ok to false on failure but never back to true, so one flag can gather the result of several
// reads. The 0 returned then is a filler that callers must not use.
int IntMember(const nlohmann::json& json, const char* key, ReadContext& context, bool& ok) {
    const std::optional<int> value =
        json.contains(key) ? detail::CheckedInteger<int>(json[key]) : std::nullopt;
    if (!value) {
        context.Error(std::string("expected an integer \"") + key + "\"");
        ok = false;
        return 0;
    }
    return *value;
}

bool SizeMember(const nlohmann::json& json, ReadContext& context, int& width, int& height) {
    // The conditional yields a temporary, whose life the const reference extends to the end of the
    // function.
    const nlohmann::json& size = json.contains("size") ? json["size"] : nlohmann::json();
    const auto member = [&size](std::size_t i) {
        return size.is_array() && size.size() == 2 ? detail::CheckedInteger<int>(size[i])
                                                   : std::nullopt;
    };
    const std::optional<int> w = member(0);
    const std::optional<int> h = member(1);
    if (!w || !h) {
        context.Error("expected \"size\": [width, height] in pixels");
        return false;
    }
    width = *w;
    height = *h;
    return true;
}

// An empty Ref means the description was refused and the reason went to the context. Sizes of the
// right type but out of range are not checked here: the Sprite factories throw for them and Read
// catches it.
Ref<Sprite> ReadBuiltin(const nlohmann::json& json, ReadContext& context) {
    const std::string kind = json["builtin"].is_string() ? json["builtin"].get<std::string>() : "";
    bool ok = true;
    int width = 0;
    int height = 0;
    if (kind == "roundedRect" || kind == "roundedOutline") {
        ok = SizeMember(json, context, width, height);
        // Called even when the size was bad, so that one read can report both mistakes.
        const int radius = IntMember(json, "radius", context, ok);
        if (!ok) {
            return {};
        }
        if (kind == "roundedRect") {
            return Sprite::RoundedRect(width, height, radius);
        }
        const int thickness = IntMember(json, "thickness", context, ok);
        return ok ? Sprite::RoundedOutline(width, height, radius, thickness) : Ref<Sprite>();
    }
    if (kind == "icon") {
        const std::string name = json.value("icon", "");
        // Relies on the enum running from 0 without gaps and on Load being its last value. An icon
        // added after Load would not be found until this bound is moved.
        for (int i = 0; i <= static_cast<int>(SpriteIcon::Load); ++i) {
            if (name == IconName(static_cast<SpriteIcon>(i))) {
                // For an icon "size" is a single integer, not a pair, and is 64 when left out.
                const int size = json.contains("size") ? IntMember(json, "size", context, ok) : 64;
                return ok ? Sprite::Icon(static_cast<SpriteIcon>(i), size) : Ref<Sprite>();
            }
        }
        context.Error("unknown icon \"" + name + "\"");
        return {};
    }
    context.Error("unknown built-in sprite \"" + kind + "\"");
    return {};
}
} // namespace

// Null clears the reference. A built-in that ReadBuiltin refuses also leaves it empty, whereas an
// exception from loading or drawing comes before the assignment, so the old sprite stays. An
// object with both keys is read as an asset if "asset" is a string.
void JsonCodec<Ref<Sprite>>::Read(const nlohmann::json& json, Ref<Sprite>& value,
                                  ReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    try {
        if (json.is_object() && json.contains("asset") && json["asset"].is_string()) {
            Vector4 border;
            if (json.contains("border")) {
                ReadContext::Scope scope(context, "border");
                JsonCodec<Vector4>::Read(json["border"], border, context);
            }
            value = Sprite::Load(json["asset"].get<std::string>(), border);
            return;
        }
        if (json.is_object() && json.contains("builtin")) {
            value = ReadBuiltin(json, context);
            return;
        }
        context.Error("expected a sprite {\"asset\": \"path.png\"}, {\"builtin\": ...} or null");
    } catch (const std::exception& error) {
        context.Error(error.what());
    }
}

// Writes the description the sprite was built from, in the form Read accepts, and null for an
// empty reference. Pixels are not saved; procedural shapes are drawn again on loading.
nlohmann::json JsonCodec<Ref<Sprite>>::Write(const Ref<Sprite>& value, WriteContext&) {
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
