/*
 * Forwards static screen and application calls to the ScreenState that is current at that moment.
 * Each call fetches the state afresh through State(), so switching the current state redirects the
 * very next call.
 */
#include "engine/input/Screen.h"

#include <stdexcept>

namespace engine {
namespace {

ScreenState& State() {
    ScreenState* state = ScreenState::Current();
    if (state == nullptr) {
        throw std::logic_error("no screen state: no world is current");
    }
    return *state;
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
Resolution Screen::currentResolution() {
    return State().currentResolution();
}
// Size checks happen in ScreenState, whose std::invalid_argument passes through to the caller.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    State().SetResolution(width, height, fullScreen);
}
bool Screen::fullScreen() {
    return State().fullScreen;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int frameRate) {
    State().targetFrameRate = frameRate;
}
// Only raises a flag, so the caller keeps running after this returns.
void Application::Quit() {
    State().quitRequested = true;
}
bool Application::isQuitRequested() {
    return State().quitRequested;
}

} // namespace engine
