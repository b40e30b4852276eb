#pragma once

namespace engine {

// A button or key over frames. It changes at most once per frame: a change that would undo this
// frame's change waits for the next frame, so a press and release between two frames reads as
// down for one frame and up the next, and a one-frame tap is never lost.
struct ButtonState {
    bool held = false;
    bool heldLastFrame = false;

    void StartFrame() { heldLastFrame = held; }
    // False when the change has to wait for the next frame.
    bool Set(bool down) {
        if (down == held) {
            return true;
        }
        if (held != heldLastFrame) {
            return false;
        }
        held = down;
        return true;
    }
    bool wentDown() const { return held && !heldLastFrame; }
    bool wentUp() const { return !held && heldLastFrame; }
};

} // namespace engine
