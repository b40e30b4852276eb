#pragma once
// Draws the pictures on the spawn menu's cards. Each template is drawn alone
// in a fresh world of its own: lit by the playfield's sun, framed at a
// three-quarter view, on a fully transparent background. Its world-space menus
// and particle effects are switched off first, so only the thing itself shows.
// The picture is drawn at several times its size and averaged down, which
// smooths the edges (offscreen surfaces draw without multisampling).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/SdlWindow.h"
#include "engine/render/Bitmap.h"

namespace card_art {

class CardPainter {
public:
    static constexpr int kSize = 256;      // picture side, pixels
    static constexpr int kSupersample = 4; // drawn at this many times kSize per side

    // Opens the offscreen GL context and reads the playfield's light; throws
    // std::runtime_error saying which is missing.
    CardPainter();

    // The picture of the template at an assets-relative path; throws when the
    // template does not load or draws nothing.
    engine::Bitmap Paint(const std::string& templatePath);

private:
    std::unique_ptr<engine::SdlWindow> window_; // owns the GL context
    nlohmann::json sunDocument_;                // the playfield's light objects, as a scene file
};

// Averages each `factor` x `factor` block of `image` into one pixel, weighting
// colours by their coverage so edges fade to transparent without darkening.
// `image` holds colours premultiplied by alpha (what blending over a
// transparent clear leaves); the result holds them straight, as PNG wants.
engine::Bitmap Downsample(const engine::Bitmap& image, int factor);

} // namespace card_art
