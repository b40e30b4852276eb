/*
 * Handle sorts SDL events by device and passes them to helpers that convert coordinates and codes
 * and inject the result into an InputState. Maps carry identity from one event to the next: SDL
 * fingers to touch ids, controller instances to pad indexes, and pad indexes to open handles.
 * SetMetrics has to run before positions mean anything, since the conversions scale by stored
 * sizes that start at 1. Mouse events pass the pinch emulation first, which can consume them and
 * issue touches instead. ApplyCursor works the other way, from the model to SDL.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace engine {

namespace {
// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it and Current can read it. It is null while no instance exists.
SdlInput*& CurrentInput() {
    static SdlInput* current = nullptr;
    return current;
}

// SDL finger ids of the emulated pinch; real devices number theirs from 0.
constexpr SDL_FingerID kPinchFingers[2] = {-1001, -1002};

// Scales SDL's signed 16-bit range to -1..1. The range is lopsided: 32767 gives exactly 1, but
// -32768 would give about -1.00003, so the low end is clamped.
float AxisValue(std::int16_t raw) {
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}
} // namespace

// The initialiser saves the previous instance before the body overwrites it. Instances therefore
// nest like a stack and have to be destroyed in reverse order of construction, or Current would
// end up pointing at the wrong one.
SdlInput::SdlInput() : previousCurrent_(CurrentInput()) {
    CurrentInput() = this;
}

SdlInput::~SdlInput() {
    // Only the SDL handles are released. No disconnect is injected, because no InputState is at
    // hand here.
    for (auto& [pad, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    CurrentInput() = previousCurrent_;
}

SdlInput* SdlInput::Current() {
    return CurrentInput();
}

void SdlInput::SetMetrics(int windowWidth, int windowHeight, int drawableWidth,
                          int drawableHeight) {
    // A size of zero or less becomes 1, so the divisions by the window size in WindowToPixel and
    // HandleMouse stay defined.
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

// Scales by the drawable-to-window ratio, then flips y. With an 800x600 window and a 1600x1200
// drawable, the point (100, 50) becomes (200, 1200 - 1 - 100) = (200, 1099). The 1 taken off makes
// y = 0 land on the top pixel row, 1199, rather than one past it.
Vector2 SdlInput::WindowToPixel(float x, float y) const {
    // SDL measures points from the top-left; the model wants pixels from the bottom-left.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(drawableHeight_) - 1.0f - y * sy};
}

// Finger positions are fractions of the window, so the drawable size alone converts them. On a
// 1600x1200 drawable, (0.25, 0.25) becomes (400, 900).
Vector2 SdlInput::FingerToPixel(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_),
            (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// Looks up the touch id of a finger and, with create set, assigns one to an unknown finger.
// Without create an unknown finger gives -1. Ids are reused: if fingers 0 and 1 are down and 0
// lifts, the next finger gets 0 while the other keeps 1.
int SdlInput::FingerSlot(SDL_FingerID finger, bool create) {
    const auto found = fingers_.find(finger);
    if (found != fingers_.end()) {
        return found->second;
    }
    if (!create) {
        return -1;
    }
    // The smallest id no finger down uses, like touch screens number fingers.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

// Empty for a controller that was never opened or is already removed, which lets callers drop late
// or foreign events.
std::optional<int> SdlInput::PadOf(SDL_JoystickID instance) const {
    const auto found = pads_.find(instance);
    return found == pads_.end() ? std::nullopt : std::optional<int>(found->second);
}

// Opens a device and gives it a pad index. The argument is SDL's device index, which shifts as
// devices come and go, so the instance id is what gets stored. Devices that are not game
// controllers or fail to open are skipped silently.
void SdlInput::AddController(int deviceIndex, InputState& input) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        return;
    }
    const SDL_JoystickID instance =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(instance)) {
        // SDL counts opens per controller, so this close only gives back the extra open from
        // above; the handle in controllers_ stays valid.
        SDL_GameControllerClose(controller); // already open: the add event repeats a known pad
        return;
    }
    int pad = 0;
    // Takes the lowest free index, so with pads 0 and 1 connected and 0 unplugged, the next
    // controller becomes pad 0 and pad 1 keeps its number.
    while (controllers_.count(pad)) {
        ++pad;
    }
    pads_[instance] = pad;
    controllers_[pad] = controller;
    input.InjectGamepadConnected(pad, true);
}

// Undoes AddController for an instance id. pads_ and controllers_ are filled and erased together,
// so a pad found in one has its handle in the other; keep them in step when changing either.
void SdlInput::RemoveController(SDL_JoystickID instance, InputState& input) {
    const auto pad = PadOf(instance);
    if (!pad) {
        return;
    }
    SDL_GameControllerClose(controllers_[*pad]);
    controllers_.erase(*pad);
    pads_.erase(instance);
    input.InjectGamepadConnected(*pad, false);
}

void SdlInput::OpenConnectedControllers(InputState& input) {
    // Add events that SDL sends later for the same devices do no harm, as AddController recognises
    // their instance ids.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        AddController(i, input);
    }
}

bool SdlInput::Handle(const SDL_Event& event, InputState& input) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return HandleMouse(event, input);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(event.tfinger, input);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Held keys repeat; the model only wants the press and the release.
        if (event.key.keysym.sym == SDLK_LCTRL || event.key.keysym.sym == SDLK_RCTRL) {
            // Kept here because HandlePinch needs the Ctrl state when a mouse button event
            // arrives.
            controlHeld_ = event.type == SDL_KEYDOWN;
        }
        if (!event.key.repeat) {
            // Keys without a mapping are passed on as KeyCode::None, and the event still counts as
            // handled.
            input.InjectKey(KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        }
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED) {
            return false;
        }
        // Emptying both values makes the next ApplyCursor call SDL again even if the model's
        // settings have not changed.
        appliedLock_.reset();
        appliedVisible_.reset();
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // The field means different things in the two device events: a device index when added, an
        // instance id when removed.
        AddController(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemoveController(event.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        return HandleController(event, input);
    default:
        return false;
    }
}

bool SdlInput::HandleMouse(const SDL_Event& event, InputState& input) {
    // The pinch goes first so that the events it consumes do not also move the mouse or press the
    // right button in the model.
    if (HandlePinch(event, input)) {
        return true;
    }
    if (event.type == SDL_MOUSEWHEEL) {
        // A flipped wheel reports both axes with opposite sign; multiplying by -1 restores the
        // usual direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.InjectMouseWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        return true;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false; // the model emulates the mouse from touches itself
        }
        const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
        const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
        input.InjectMousePosition(
            WindowToPixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        // Free, the position change is the motion already; locked, the position stands still.
        if (input.cursorLockState == CursorLockMode::Locked) {
            // Relative motion arrives in points with y down, so it is scaled to pixels and y is
            // negated. At a scale of 2, a motion of (5, 3) is injected as (10, -6).
            input.InjectMouseMotion({static_cast<float>(event.motion.xrel) * sx,
                                     -static_cast<float>(event.motion.yrel) * sy});
        }
        return true;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return false;
    }
    // SDL numbers left 1, middle 2, right 3, then the extra buttons.
    static const int kButton[] = {-1, 0, 2, 1, 3, 4, 5, 6};
    // The table swaps middle and right: SDL's 3 becomes 1 and 2 stays 2, while 4 to 7 become 3 to
    // 6. The bound check keeps higher numbers from reading past its eight entries.
    const int button = event.button.button < 8 ? kButton[event.button.button] : -1;
    if (button < 0) {
        return false;
    }
    // The position goes in before the button, so the press or release belongs to the place where
    // it happened even if no motion event came first.
    input.InjectMousePosition(
        WindowToPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
    input.InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
    return true;
}

// Touch down claims an id, and later events look it up without creating one.
bool SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger, InputState& input) {
    const Vector2 pixel = FingerToPixel(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) {
        input.InjectTouchDown(FingerSlot(finger.fingerId, true), pixel);
        return true;
    }
    const int id = FingerSlot(finger.fingerId, false);
    if (id < 0) {
        return false; // a finger that went down before we listened
    }
    // A lift also moves the touch first, so its final position is known before it ends. The id is
    // freed only afterwards, for the next finger to take.
    input.InjectTouchMove(id, pixel);
    if (finger.type == SDL_FINGERUP) {
        input.InjectTouchUp(id);
        fingers_.erase(finger.fingerId);
    }
    return true;
}

// Runs the emulated pinch and returns true for events it consumes. The saved touchSupported value
// doubles as the state flag: it is set from the Ctrl and right button press until the right button
// is released. Ctrl matters only at the start; letting go of it midway does not end the pinch. A
// right click without Ctrl falls through to the normal mouse path.
bool SdlInput::HandlePinch(const SDL_Event& event, InputState& input) {
    const bool pinching = touchSupportedBeforePinch_.has_value();
    if (event.type == SDL_MOUSEMOTION && pinching && event.motion.which != SDL_TOUCH_MOUSEID) {
        MovePinch(
            WindowToPixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
            input, false);
        return true;
    }
    const bool rightButton =
        (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        event.button.button == SDL_BUTTON_RIGHT && event.button.which != SDL_TOUCH_MOUSEID;
    if (!rightButton) {
        return false;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && controlHeld_ && !pinching) {
        // The real value has to be saved before the next line overwrites it, as the release
        // restores it from here.
        touchSupportedBeforePinch_ = input.touchSupported;
        input.touchSupported = true;
        MovePinch(
            WindowToPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
            input, true);
        return true;
    }
    if (event.type == SDL_MOUSEBUTTONUP && pinching) {
        for (SDL_FingerID finger : kPinchFingers) {
            // The ids were assigned by MovePinch when the pinch began, so the lookup needs no
            // create.
            input.InjectTouchUp(FingerSlot(finger, false));
            fingers_.erase(finger);
        }
        input.touchSupported = *touchSupportedBeforePinch_;
        touchSupportedBeforePinch_.reset();
        return true;
    }
    return false;
}

// Places both fingers, the second mirrored through the centre by doubling it and subtracting the
// cursor. On a 1600x1200 drawable the centre is (800, 600), so a cursor at (1000, 700) puts the
// other finger at (600, 500). The down flag both creates the ids and selects a touch down over a
// move.
void SdlInput::MovePinch(Vector2 cursor, InputState& input, bool down) {
    const Vector2 centre(static_cast<float>(drawableWidth_) * 0.5f,
                         static_cast<float>(drawableHeight_) * 0.5f);
    const Vector2 points[2] = {cursor, centre * 2.0f - cursor};
    for (int i = 0; i < 2; ++i) {
        const int id = FingerSlot(kPinchFingers[i], down);
        down ? input.InjectTouchDown(id, points[i]) : input.InjectTouchMove(id, points[i]);
    }
}

// Axis and button events name their controller by instance id. Events from an unopened controller,
// or for a control without a mapping, return false and inject nothing.
bool SdlInput::HandleController(const SDL_Event& event, InputState& input) {
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        const auto pad = PadOf(event.caxis.which);
        const auto axis = AxisFromSdl(event.caxis.axis);
        if (!pad || !axis) {
            return false;
        }
        float value = AxisValue(event.caxis.value);
        // Only the sticks' vertical axes are flipped; a left stick pushed fully down reads 32767
        // and is injected as -1. Triggers and horizontal axes keep their sign.
        if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) {
            value = -value; // SDL's sticks point y down
        }
        input.InjectGamepadAxis(*pad, *axis, value);
        return true;
    }
    const auto pad = PadOf(event.cbutton.which);
    const auto button = ButtonFromSdl(event.cbutton.button);
    if (!pad || !button) {
        return false;
    }
    input.InjectGamepadButton(*pad, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
    return true;
}

void SdlInput::ApplyCursor(const InputState& input) {
    // An empty optional differs from every mode, so the first call and the first one after a focus
    // gain always reach SDL. Otherwise unchanged settings cost only a comparison.
    if (appliedLock_ != input.cursorLockState) {
        appliedLock_ = input.cursorLockState;
        SDL_SetRelativeMouseMode(input.cursorLockState == CursorLockMode::Locked ? SDL_TRUE
                                                                                 : SDL_FALSE);
        if (SDL_Window* window = SDL_GetMouseFocus()) {
            // Locked mode uses relative motion, while the grab applies to every mode except None.
            SDL_SetWindowGrab(window,
                              input.cursorLockState == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
        }
    }
    if (appliedVisible_ != input.cursorVisible) {
        appliedVisible_ = input.cursorVisible;
        SDL_ShowCursor(input.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool SdlInput::Rumble(int pad, float lowFrequency, float highFrequency, float seconds) {
    const auto found = controllers_.find(pad);
    if (found == controllers_.end()) {
        return false;
    }
    const auto strength = [](float v) {
        // Clamping comes before the cast because converting an out-of-range float to an integer is
        // undefined. The fraction is cut off, so 0.5 becomes 32767.
        return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
    };
    // SDL takes whole milliseconds: 0.25 seconds becomes 250, and a negative duration becomes 0.
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    return SDL_GameControllerRumble(found->second, strength(lowFrequency), strength(highFrequency),
                                    ms) == 0;
}

// Letters, digits, function keys and keypad 1 to 9 are mapped by offset from the start of their
// range, so C is KeyCode::A + 2. This relies on KeyCode listing each of these runs consecutively
// in the same order; inserting a value inside one would shift the keys after it.
KeyCode SdlInput::KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key) {
    // SDL numbers keypad 0 after keypad 9, so it cannot join the range above.
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    // Both enter keys give the same code, so the model cannot tell them apart.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    default:
        return KeyCode::None;
    }
}

// Face buttons are named by position rather than by label, so SDL's A, the bottom one, is South.
// Buttons not listed give an empty result, which makes HandleController ignore them.
std::optional<GamepadButton> SdlInput::ButtonFromSdl(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// Translates the axis only; scaling and the y flip happen in HandleController. Unknown axes give
// an empty result.
std::optional<GamepadAxis> SdlInput::AxisFromSdl(std::uint8_t axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

} // namespace engine
