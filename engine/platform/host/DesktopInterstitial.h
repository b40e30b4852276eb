#pragma once
// The simulated interstitial of the desktop host: a full-screen overlay with
// a countdown and a close button in the top-right corner, drawn on top of the
// UI. It goes when the close button is pressed (the world's primary pointer)
// or when its time is up, counted in unscaled frame time from the frame after
// it was shown, so scripted runs with a fixed dt close it at a known frame.

#include <functional>

#include "engine/core/math/Rect.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class Overlay2D;
class World;

class DesktopInterstitial : public WorldSystem {
public:
    explicit DesktopInterstitial(World& world) : world_(world) {}
    // Draws over the UI, before the renderer flushes the overlay (1000).
    int order() const override { return 990; }

    // Shows it for `seconds` unless closed sooner; `onClosed` runs once, on the
    // main thread, as it goes. False (and nothing shown) while one is on screen.
    // Throws std::invalid_argument unless seconds is finite and >= 0.
    bool Show(float seconds, std::function<void()> onClosed);
    // What the close button does.
    void Close();

    bool visible() const { return static_cast<bool>(onClosed_); }
    float remainingSeconds() const { return remaining_; }
    // Pixels from the bottom-left, for the world's current screen size.
    Rect closeButtonRect() const;

    void PointerEvents(World& world) override;
    void AfterUpdate(World& world) override;
    void Render(World& world) override;

private:
    void Draw(Overlay2D& overlay) const;

    World& world_;
    std::function<void()> onClosed_; // set while on screen
    float duration_ = 0.0f;          // seconds
    float remaining_ = 0.0f;         // seconds
    int shownFrame_ = 0;
};

} // namespace engine
