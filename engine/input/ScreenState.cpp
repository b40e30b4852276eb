/*
 * Holds the pointer to the current screen state and records resolution requests, applying them
 * directly when headless.
 */
#include "engine/input/ScreenState.h"

#include <stdexcept>

namespace engine {
namespace {

ScreenState* current = nullptr;

} // namespace

void ScreenState::SetResolution(int width_, int height_, bool fullScreen_) {
    // Both sizes are checked before anything is written, so a rejected request leaves the state
    // unchanged.
    if (width_ < 1) {
        throw std::invalid_argument("width must be >= 1");
    }
    if (height_ < 1) {
        throw std::invalid_argument("height must be >= 1");
    }
    pendingResolution = ResolutionRequest{width_, height_, fullScreen_};
    if (headless) {
        width = width_;
        height = height_;
        fullScreen = fullScreen_;
    }
}

ScreenState* ScreenState::Current() {
    return current;
}
void ScreenState::SetCurrent(ScreenState* state) {
    current = state;
}

} // namespace engine
