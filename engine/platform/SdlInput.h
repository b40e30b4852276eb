#pragma once
// Turns SDL events into the input model's injections: mouse (pixels from the
// bottom-left, buttons, wheel, relative motion), touches (SDL's normalised
// finger positions in pixels, small finger ids that stay stable while down),
// keys, and game controllers with hot-plug and rumble. Also applies the
// model's cursor lock and visibility to SDL. Needs no window: the window's
// sizes are given through SetMetrics, so tests can feed synthetic events.
//
// Pinching without a touch screen: while Ctrl is held, the right mouse
// button puts two fingers down, one under the cursor and one mirrored about
// the window's centre; they follow the mouse and lift with the button.
// Touches are reported as supported while they are down.

#include <cstdint>
#include <map>
#include <optional>

#include <SDL.h>

#include "engine/core/math/Vector2.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

class SdlInput {
public:
    SdlInput();
    ~SdlInput(); // closes the controllers it opened
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window size in points and drawable size in pixels.
    void SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Opens the controllers already plugged in (SDL sends no add event for them
    // when the game controller subsystem starts late).
    void OpenConnectedControllers(InputState& input);

    // Injects what `event` means into `input`; false for events it does not handle.
    bool Handle(const SDL_Event& event, InputState& input);
    // Carries the model's cursor settings over to SDL when they change, and
    // again after the window regains focus (the system may have let the
    // cursor go while it was away).
    void ApplyCursor(const InputState& input);
    // Whether the next ApplyCursor sets the cursor whatever the model says.
    bool cursorStale() const { return !appliedLock_ || !appliedVisible_; }

    // Vibrates pad `pad` (0..1 per motor) for `seconds`; false when the pad
    // is not connected or has no rumble.
    bool Rumble(int pad, float lowFrequency, float highFrequency, float seconds);

    // The instance the window backend uses, for vibration from game code.
    static SdlInput* Current();

    Vector2 WindowToPixel(float x, float y) const;
    Vector2 FingerToPixel(float x, float y) const;
    static KeyCode KeyFromSdl(SDL_Keycode key);
    static std::optional<GamepadButton> ButtonFromSdl(std::uint8_t button);
    static std::optional<GamepadAxis> AxisFromSdl(std::uint8_t axis);

private:
    bool HandleMouse(const SDL_Event& event, InputState& input);
    bool HandleFinger(const SDL_TouchFingerEvent& finger, InputState& input);
    bool HandlePinch(const SDL_Event& event, InputState& input);
    void MovePinch(Vector2 cursor, InputState& input, bool down);
    bool HandleController(const SDL_Event& event, InputState& input);
    int FingerSlot(SDL_FingerID finger, bool create);
    void AddController(int deviceIndex, InputState& input);
    void RemoveController(SDL_JoystickID instance, InputState& input);
    std::optional<int> PadOf(SDL_JoystickID instance) const;

    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<SDL_FingerID, int> fingers_;            // SDL finger -> touch id
    std::map<SDL_JoystickID, int> pads_;             // controller instance -> pad index
    std::map<int, SDL_GameController*> controllers_; // pad index -> controller
    std::optional<CursorLockMode> appliedLock_;
    std::optional<bool> appliedVisible_;
    bool controlHeld_ = false;
    std::optional<bool> touchSupportedBeforePinch_; // set while the emulated fingers are down
    SdlInput* previousCurrent_ = nullptr;
};

} // namespace engine
