/*
 * Runs a timed full-screen overlay whose state hangs on onClosed_: a stored callback means it is
 * on screen. Show stores the callback and starts the countdown; PointerEvents and AfterUpdate each
 * end it through Close, which clears the callback before running it. Render draws only while
 * visible and when the world has a renderer. Layout is worked out from the current screen size on
 * each use, so the drawn button and the area that reacts to presses agree.
 */
#include "engine/platform/host/DesktopInterstitial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/Overlay2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 0.92f};
constexpr Color kCardTop{0.16f, 0.42f, 0.92f, 1.0f};
constexpr Color kCardBottom{0.52f, 0.18f, 0.74f, 1.0f};
constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color kButton{0.1f, 0.1f, 0.12f, 0.85f};

// Corners run bottom left, bottom right, top right, top left; the first two take the bottom
// colour, which gives a vertical gradient.
void FillQuad(Overlay2D& overlay, const std::array<Vector2, 4>& corners, Color bottom, Color top) {
    const OverlayVertex quad[4] = {{corners[0], {0, 0}, bottom},
                                   {corners[1], {1, 0}, bottom},
                                   {corners[2], {1, 1}, top},
                                   {corners[3], {0, 1}, top}};
    overlay.AddQuad(quad, nullptr);
}

void FillRect(Overlay2D& overlay, const Rect& r, Color bottom, Color top) {
    FillQuad(overlay, {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}}, bottom, top);
}

void FillRect(Overlay2D& overlay, const Rect& r, Color color) {
    FillRect(overlay, r, color, color);
}

// A bar of `thickness` pixels from `from` to `to`.
void FillBar(Overlay2D& overlay, Vector2 from, Vector2 to, float thickness, Color color) {
    const Vector2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A vector across the bar, half the thickness long. From (0,0) to (30,40) with thickness 10,
    // the length is 50 and side is (-4,3). The end points must differ, since length is a divisor.
    const Vector2 side = Vector2(-along.y, along.x) * (0.5f * thickness / length);
    FillQuad(overlay, {from - side, to - side, to + side, from + side}, color, color);
}

// Seven-segment digits: the overlay has no text of its own, and the host
// stands apart from the UI toolkit. Bits a..g: top, upper right, lower right,
// bottom, lower left, upper left, middle.
constexpr std::array<unsigned, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawDigit(Overlay2D& overlay, int digit, const Rect& box, Color color) {
    const float t = box.height * 0.12f; // stroke, pixels
    const float x0 = box.xMin(), x1 = box.xMax(), y0 = box.yMin(), y1 = box.yMax();
    const float ym = box.center().y;
    // The order must match the bits of kSegments: bit i switches on segments[i]. Y grows upward,
    // so y1 is the top edge.
    const std::array<Rect, 7> segments = {Rect::MinMaxRect(x0, y1 - t, x1, y1),
                                          Rect::MinMaxRect(x1 - t, ym, x1, y1),
                                          Rect::MinMaxRect(x1 - t, y0, x1, ym),
                                          Rect::MinMaxRect(x0, y0, x1, y0 + t),
                                          Rect::MinMaxRect(x0, y0, x0 + t, ym),
                                          Rect::MinMaxRect(x0, ym, x0 + t, y1),
                                          Rect::MinMaxRect(x0, ym - t / 2, x1, ym + t / 2)};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (kSegments[static_cast<std::size_t>(digit)] & (1u << i)) {
            FillRect(overlay, segments[i], color);
        }
    }
}

// Value must not be negative, because each character is used as a digit index.
void DrawNumber(Overlay2D& overlay, int value, Vector2 center, float height, Color color) {
    const std::string digits = std::to_string(value);
    const float width = height * 0.55f;
    const float gap = height * 0.2f;
    // There is one gap fewer than digits. At height 100, two digits take 2 * (55 + 20) - 20 = 130
    // pixels, so drawing starts 65 left of the centre.
    const float total = static_cast<float>(digits.size()) * (width + gap) - gap;
    float x = center.x - total / 2;
    for (char c : digits) {
        DrawDigit(overlay, c - '0', Rect(x, center.y - height / 2, width, height), color);
        x += width + gap;
    }
}
} // namespace

bool DesktopInterstitial::Show(float seconds, std::function<void()> onClosed) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument("seconds must be a finite number >= 0");
    }
    if (visible()) {
        return false;
    }
    // An empty callback becomes one that does nothing, since visible() would otherwise report that
    // nothing is shown.
    onClosed_ = onClosed ? std::move(onClosed) : [] {
    };
    duration_ = seconds;
    remaining_ = seconds;
    shownFrame_ = world_.time().frameCount;
    return true;
}

void DesktopInterstitial::Close() {
    // The callback is taken out first, so a second Close does nothing and the callback itself may
    // call Show again. Resetting remaining_ before the call keeps such a new countdown intact.
    if (auto closed = std::exchange(onClosed_, nullptr)) {
        remaining_ = 0.0f;
        closed();
    }
}

Rect DesktopInterstitial::closeButtonRect() const {
    const auto width = static_cast<float>(world_.screen().width);
    const auto height = static_cast<float>(world_.screen().height);
    // On a 1280 x 720 screen the size is 57.6 and the margin 17.28, putting the corner at
    // (1205.12, 645.12). Below 600 pixels on the shorter side, 48 applies.
    const float size = std::max(48.0f, 0.08f * std::min(width, height));
    const float margin = size * 0.3f;
    return Rect(width - margin - size, height - margin - size, size, size);
}

void DesktopInterstitial::PointerEvents(World& world) {
    const InputState& input = world.input();
    if (visible() && input.GetPrimaryPointerDown() &&
        closeButtonRect().Contains(input.primaryPointerPosition())) {
        Close();
    }
}

void DesktopInterstitial::AfterUpdate(World& world) {
    // The frame that showed it does not count. With 5 seconds and steps of 0.5, it closes on the
    // tenth counted frame; with 0 seconds, on the first.
    if (!visible() || world.time().frameCount == shownFrame_) {
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - world.time().unscaledDeltaTime);
    if (remaining_ <= 0.0f) {
        Close();
    }
}

void DesktopInterstitial::Render(World& world) {
    if (RenderSystem* renderer = world.GetSystem<RenderSystem>(); renderer && visible()) {
        Draw(renderer->overlay());
    }
}

void DesktopInterstitial::Draw(Overlay2D& overlay) const {
    const auto width = static_cast<float>(world_.screen().width);
    const auto height = static_cast<float>(world_.screen().height);
    FillRect(overlay, Rect(0, 0, width, height), kBackdrop);

    const Rect card(width * 0.1f, height * 0.2f, width * 0.8f, height * 0.6f);
    FillRect(overlay, card, kCardBottom, kCardTop);
    const float digitHeight = std::min(card.height * 0.4f, card.width * 0.3f);
    // Rounding up keeps the count above zero while time remains: 4.2 shows 5 and 0.3 shows 1.
    DrawNumber(overlay, static_cast<int>(std::ceil(remaining_)), card.center(), digitHeight, kInk);

    const Rect track(card.x + card.width * 0.1f, card.y + card.height * 0.1f, card.width * 0.8f,
                     std::max(4.0f, card.height * 0.03f));
    FillRect(overlay, track, kTrack);
    // The fraction of time left, so the bar shrinks towards its left end: 2.5 of 5 seconds fills
    // half. A zero duration would divide by zero.
    const float left = duration_ > 0.0f ? remaining_ / duration_ : 0.0f;
    FillRect(overlay, Rect(track.x, track.y, track.width * left, track.height), kInk);

    const Rect button = closeButtonRect();
    FillRect(overlay, button, kButton);
    const float inset = button.width * 0.28f;
    const float stroke = button.width * 0.1f;
    // Two diagonal bars cross to form the close mark.
    FillBar(overlay, {button.xMin() + inset, button.yMin() + inset},
            {button.xMax() - inset, button.yMax() - inset}, stroke, kInk);
    FillBar(overlay, {button.xMin() + inset, button.yMax() - inset},
            {button.xMax() - inset, button.yMin() + inset}, stroke, kInk);
}

} // namespace engine
