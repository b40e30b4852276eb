// A frame of input is built in BeginFrame: touches that ended last frame go, every button forgets
// last frame's edge, the queue is applied in order, then touch phases, the pointer finger's
// mouse emulation, the mouse motion and the smoothed axes follow from what was applied.
// Invariant: each finger, key, mouse button and gamepad changes at most once per frame (see
// ButtonState); what would change it again waits in the queue, with the rest of its source.

#include "engine/input/InputState.h"

#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Not owned: whoever calls SetCurrent must keep the state alive while it is set. It is a plain
// pointer without locking.
InputState* current = nullptr;

// A second tap counts as a multi-tap when it begins this soon and this close to the last one.
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 30.0f;

// All six gamepad axis names share the one value Gamepad; which axis is meant is looked up again
// with GamepadAxisOfName.
enum class NamedAxis { MouseX, MouseY, MouseScrollWheel, Horizontal, Vertical, Gamepad };

constexpr std::string_view kGamepadAxisPrefix = "Gamepad ";
// The order must match GamepadAxis, because a name's index here is cast straight to the enum.
constexpr std::array<std::string_view, static_cast<int>(GamepadAxis::Count)> kGamepadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Strips the prefix and looks up the rest: "Gamepad RightX" leaves "RightX", found at index 2,
// which is GamepadAxis::RightX. The match is case-sensitive.
std::optional<GamepadAxis> GamepadAxisOfName(std::string_view name) {
    if (!name.starts_with(kGamepadAxisPrefix)) {
        return std::nullopt;
    }
    const auto it = std::ranges::find(kGamepadAxisNames, name.substr(kGamepadAxisPrefix.size()));
    if (it == kGamepadAxisNames.end()) {
        return std::nullopt;
    }
    return static_cast<GamepadAxis>(it - kGamepadAxisNames.begin());
}

// Throwing on an unknown name makes a misspelt axis show up at once instead of reading as 0
// forever.
NamedAxis AxisFromName(std::string_view name) {
    if (name == "Mouse X") {
        return NamedAxis::MouseX;
    }
    if (name == "Mouse Y") {
        return NamedAxis::MouseY;
    }
    if (name == "Mouse ScrollWheel") {
        return NamedAxis::MouseScrollWheel;
    }
    if (name == "Horizontal") {
        return NamedAxis::Horizontal;
    }
    if (name == "Vertical") {
        return NamedAxis::Vertical;
    }
    if (GamepadAxisOfName(name)) {
        return NamedAxis::Gamepad;
    }
    throw std::invalid_argument("unknown axis \"" + std::string(name) + "\"");
}

KeyCode KeyFromNameOrThrow(std::string_view name) {
    if (const std::optional<KeyCode> key = KeyFromName(name)) {
        return *key;
    }
    throw std::invalid_argument("unknown key name \"" + std::string(name) + "\"");
}

bool IsEnding(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// This range test and the subtraction in MouseButtonOf need Mouse0 to Mouse6 to be consecutive,
// one for each of the kMouseButtonCount buttons.
bool IsMouseKey(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6;
}

bool IsJoystickKey(KeyCode key) {
    return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton14;
}

// The result indexes anyPadButtons_, so JoystickButton0 to 14 must follow the order of the 15
// GamepadButton values: JoystickButton0 is South, JoystickButton14 is DpadRight.
int JoystickButtonOf(KeyCode key) {
    return static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0);
}

int MouseButtonOf(KeyCode key) {
    return static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
}

// Returns its argument so that it can wrap an index where it is used. Both injection and queries
// go through it.
int CheckedButton(int button) {
    if (button < 0 || button >= InputState::kMouseButtonCount) {
        throw std::invalid_argument("button must be in [0, " +
                                    std::to_string(InputState::kMouseButtonCount - 1) + "]");
    }
    return button;
}

// An enum can hold a value cast from any int, so this guards the indexing of keys_.
KeyCode CheckedKey(KeyCode key) {
    if (static_cast<int>(key) < 0 || static_cast<int>(key) >= kKeyCodeCount) {
        throw std::invalid_argument("key is not a KeyCode");
    }
    return key;
}

int CheckedPad(int pad) {
    if (pad < 0) {
        throw std::invalid_argument("pad must be >= 0");
    }
    return pad;
}

// Count itself is rejected too, since it is one past the end of the arrays.
std::size_t IndexOf(GamepadButton button) {
    const int index = static_cast<int>(button);
    if (index < 0 || index >= static_cast<int>(GamepadButton::Count)) {
        throw std::invalid_argument("button is not a GamepadButton");
    }
    return static_cast<std::size_t>(index);
}

std::size_t IndexOf(GamepadAxis axis) {
    const int index = static_cast<int>(axis);
    if (index < 0 || index >= static_cast<int>(GamepadAxis::Count)) {
        throw std::invalid_argument("axis is not a GamepadAxis");
    }
    return static_cast<std::size_t>(index);
}

bool IsTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

// Out-of-range values are clamped and NaN reads as rest, so a bad driver cannot push a stick
// past full tilt.
float ClampAxis(GamepadAxis axis, float value) {
    // Handled before the clamp because each ordered comparison with NaN is false, so a clamp could
    // let it through.
    if (std::isnan(value)) {
        return 0.0f;
    }
    return Mathf::Clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

// Reversing direction snaps through zero instead of gliding back across it.
float SmoothTowards(float value, float target, float deltaTime) {
    // With value 0.6, target -1 and a step of 0.1 s, the value drops to 0 and then moves 3 * 0.1,
    // giving -0.3. A target of 0 makes the product 0, so letting go glides back to rest.
    if (value * target < 0.0f) {
        value = 0.0f;
    }
    return Mathf::MoveTowards(value, target, InputState::kAxisSensitivity * deltaTime);
}

} // namespace

// The total only grows: applying or holding back an event does not change it.
void InputState::Enqueue(InputEvent event) {
    queue_.push_back(std::move(event));
    ++injectedTotal_;
}

void InputState::InjectTouchDown(int fingerId, Vector2 pixel) {
    Enqueue(input_event::TouchDown{fingerId, pixel});
}
void InputState::InjectTouchMove(int fingerId, Vector2 pixel) {
    Enqueue(input_event::TouchMove{fingerId, pixel});
}
void InputState::InjectTouchUp(int fingerId) {
    Enqueue(input_event::TouchEnd{fingerId, false});
}
void InputState::InjectTouchCancel(int fingerId) {
    Enqueue(input_event::TouchEnd{fingerId, true});
}
void InputState::InjectMouseButton(int button, bool down) {
    // Checked before queueing, so the caller at fault gets the exception and Apply can index
    // without a check.
    Enqueue(input_event::MouseButton{CheckedButton(button), down});
}
void InputState::InjectMousePosition(Vector2 pixel) {
    Enqueue(input_event::MousePosition{pixel});
}
void InputState::InjectMouseMotion(Vector2 deltaPixels) {
    Enqueue(input_event::MouseMotion{deltaPixels});
}
void InputState::InjectMouseWheel(Vector2 delta) {
    Enqueue(input_event::MouseWheel{delta});
}
// Sorts keys by where their state lives: mouse keys become mouse button events, and only the
// remaining real keys are queued as Key events. KeyState makes the same split when reading.
void InputState::InjectKey(KeyCode key, bool down) {
    CheckedKey(key);
    if (IsJoystickKey(key)) {
        throw std::invalid_argument(std::string(KeyMemberName(key)) +
                                    " is read from the gamepads: inject it per pad");
    }
    if (IsMouseKey(key)) {
        InjectMouseButton(MouseButtonOf(key), down);
    } else if (key != KeyCode::None) {
        Enqueue(input_event::Key{key, down});
    }
}
void InputState::InjectGamepadConnected(int pad, bool connected) {
    Enqueue(input_event::GamepadConnected{CheckedPad(pad), connected});
}
void InputState::InjectGamepadButton(int pad, GamepadButton button, bool down) {
    // Called only for its exception on a bad value; the index is not needed until the event is
    // applied.
    IndexOf(button);
    Enqueue(input_event::GamepadButtonChange{CheckedPad(pad), button, down});
}
void InputState::InjectGamepadAxis(int pad, GamepadAxis axis, float value) {
    IndexOf(axis);
    // Clamped before it is queued, so readers of queued() see the same value that will be applied.
    Enqueue(input_event::GamepadAxisChange{CheckedPad(pad), axis, ClampAxis(axis, value)});
}

// The order matters. Edges and deltas are cleared before events set new ones, touch phases are
// final before a finger can drive the mouse, and axes are smoothed last from the keys as they now
// stand.
void InputState::BeginFrame(float unscaledDeltaTime) {
    // Written as a negated test so that NaN is rejected along with negative values, before any
    // state changes. Zero is allowed and leaves the smoothed axes where they are.
    if (!(unscaledDeltaTime >= 0.0f)) {
        throw std::invalid_argument("unscaledDeltaTime must be >= 0");
    }
    deltaTime_ = unscaledDeltaTime;
    time_ += unscaledDeltaTime;
    StartFrame();
    ApplyQueuedEvents();
    UpdateAnyPadButtons();
    FinishTouches();
    UpdateMouse();
    SmoothAxes();
}

// Ended and canceled touches stay readable for the whole frame in which they end and are dropped
// here, at the start of the next.
void InputState::StartFrame() {
    std::erase_if(touches_, [](const Touch& touch) { return IsEnding(touch.phase); });
    // Must follow the erase and come before new events: a finger id may be reused, and a stale id
    // would bind the new touch to the old press.
    if (pointerFinger_ && FindTouch(*pointerFinger_) == nullptr) {
        pointerFinger_.reset();
    }
    for (Touch& touch : touches_) {
        // Clearing Began here is also what lets a held-back TouchEnd apply in this frame.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
    for (ButtonState& button : mouseButtons_) {
        button.StartFrame();
    }
    primaryButton_.StartFrame();
    for (ButtonState& key : keys_) {
        key.StartFrame();
    }
    for (auto& [pad, gamepad] : gamepads_) {
        for (ButtonState& button : gamepad.buttons) {
            button.StartFrame();
        }
    }
    for (ButtonState& button : anyPadButtons_) {
        button.StartFrame();
    }
    // Saved before events are applied, so UpdateMouse can measure how far the position moved
    // during the frame.
    frameStartMousePosition_ = mousePosition_;
    rawMotion_ = Vector2::zero();
    scrollDelta_ = Vector2::zero();
}

// Suppose down, up, down for finger 1 arrive together. This frame applies the first down; the up
// waits because the touch has just begun, and the second down waits behind it. The next frame
// applies the up, and the one after that the second down. Each step is thus visible for a frame.
void InputState::ApplyQueuedEvents() {
    std::vector<InputEvent> waiting;
    std::vector<InputEventSource> blocked;
    for (const InputEvent& event : queue_) {
        const std::optional<InputEventSource> source = std::visit(
            [](const auto& e) -> std::optional<InputEventSource> { return e.source(); }, event);
        // Without this, a later event could overtake a waiting one: the second down above would be
        // taken as a move of the finger still down. Events without a source find nothing to wait
        // for.
        const bool sourceWaits = source && std::ranges::find(blocked, *source) != blocked.end();
        // The test for a waiting source comes first, so Apply is not run on an event that must
        // stay queued.
        if (sourceWaits || !std::visit([this](const auto& e) { return Apply(e); }, event)) {
            waiting.push_back(event);
            if (source && !sourceWaits) {
                blocked.push_back(*source);
            }
        }
    }
    // Held-back events keep their order and stand ahead of whatever is injected before the next
    // frame.
    queue_ = std::move(waiting);
}

// A down for a finger that is already down is taken as a move.
bool InputState::Apply(const input_event::TouchDown& event) {
    // If that touch ended this frame, the move returns false, so the down waits and begins a new
    // touch next frame.
    if (FindTouch(event.fingerId) != nullptr) {
        return Apply(input_event::TouchMove{event.fingerId, event.pixel});
    }
    // Appending keeps touches_ oldest first, but can move its elements, so a pointer from
    // FindTouch must not be held across this.
    touches_.push_back(Touch{event.fingerId, event.pixel, Vector2::zero(), 0.0f,
                             TapCountAt(event.pixel), TouchPhase::Began});
    return true;
}

bool InputState::Apply(const input_event::TouchMove& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (touch == nullptr) {
        return true; // a finger we never saw go down
    }
    if (IsEnding(touch->phase)) {
        return false;
    }
    // Added up, since several moves can apply in one frame: steps of 3 and 4 pixels along x give a
    // delta of 7.
    touch->deltaPosition += event.pixel - touch->position;
    touch->position = event.pixel;
    return true;
}

bool InputState::Apply(const input_event::TouchEnd& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (touch == nullptr || IsEnding(touch->phase)) {
        return true; // unknown finger, or a repeated end
    }
    // A tap shorter than a frame would otherwise vanish or skip Began; the end waits so that Began
    // is seen for one frame.
    if (touch->phase == TouchPhase::Began) {
        return false;
    }
    touch->phase = event.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    // Only a real lift counts as a tap. A canceled touch leaves the earlier tap in place for
    // TapCountAt.
    if (!event.canceled) {
        lastTap_ = Tap{time_, touch->position, touch->tapCount};
    }
    return true;
}

bool InputState::Apply(const input_event::MouseButton& event) {
    // Set gives false when the change has to wait, which keeps this event and the button's later
    // ones in the queue.
    return mouseButtons_[static_cast<std::size_t>(event.button)].Set(event.down);
}

// The first position only places the pointer: entering the window is no motion.
bool InputState::Apply(const input_event::MousePosition& event) {
    if (!mousePositionKnown_) {
        // A first position of (400, 300) becomes both start and end of the frame's motion, so the
        // delta is 0 and not a jump from the origin.
        frameStartMousePosition_ = event.pixel;
        mousePositionKnown_ = true;
    }
    mousePosition_ = event.pixel;
    return true;
}

bool InputState::Apply(const input_event::MouseMotion& event) {
    rawMotion_ += event.deltaPixels;
    return true;
}

bool InputState::Apply(const input_event::MouseWheel& event) {
    scrollDelta_ += event.delta;
    return true;
}

bool InputState::Apply(const input_event::Key& event) {
    // InjectKey has already diverted None, mouse and joystick keys, so their slots in keys_ are
    // not written here.
    return keys_[static_cast<std::size_t>(event.key)].Set(event.down);
}

// A pad that goes away takes its held buttons with it, without release edges.
bool InputState::Apply(const input_event::GamepadConnected& event) {
    if (event.connected) {
        // A repeated connect leaves the existing pad's buttons and axes alone; a new pad starts
        // with its axes at 0.
        gamepads_.try_emplace(event.pad);
    } else {
        gamepads_.erase(event.pad);
    }
    return true;
}

bool InputState::Apply(const input_event::GamepadButtonChange& event) {
    const auto it = gamepads_.find(event.pad);
    // An unknown pad gives true, which drops the event. Returning false would keep it queued and
    // block the rest of that pad's events.
    return it == gamepads_.end() || it->second.buttons[IndexOf(event.button)].Set(event.down);
}

bool InputState::Apply(const input_event::GamepadAxisChange& event) {
    if (const auto it = gamepads_.find(event.pad); it != gamepads_.end()) {
        it->second.axes[IndexOf(event.axis)] = event.value;
    }
    return true;
}

// Written to held directly, since this is derived state and not an event that could wait. If pad 0
// holds South and pad 1 presses it too, held simply stays true.
void InputState::UpdateAnyPadButtons() {
    for (std::size_t i = 0; i < anyPadButtons_.size(); ++i) {
        anyPadButtons_[i].held = std::ranges::any_of(
            gamepads_, [i](const auto& entry) { return entry.second.buttons[i].held; });
    }
}

// Phases are settled after all events because several moves may cancel out: a finger that goes 5
// pixels right and back within the frame stays Stationary.
void InputState::FinishTouches() {
    for (Touch& touch : touches_) {
        if (touch.phase == TouchPhase::Began) {
            // Moves applied in the frame a touch begins still shift its position, but count as no
            // motion.
            touch.deltaPosition = Vector2::zero();
            touch.deltaTime = 0.0f;
            continue;
        }
        touch.deltaTime = deltaTime_;
        // Ended and Canceled are left alone, so a final move is reported in the delta without
        // hiding the end.
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vector2::zero()) {
            touch.phase = TouchPhase::Moved;
        }
    }
}

// The first finger to touch down while no finger drives the mouse takes it until it lifts; a
// second finger never takes over mid-press, so a press always ends where it began.
const Touch* InputState::UpdatePointerFinger() {
    // Switching emulation off lets go of the finger in mid-press. Switching it back on needs a new
    // touch, as only one in Began can take the mouse.
    if (!simulateMouseWithTouches) {
        pointerFinger_.reset();
        return nullptr;
    }
    if (!pointerFinger_) {
        const auto it = std::ranges::find(touches_, TouchPhase::Began, &Touch::phase);
        if (it != touches_.end()) {
            pointerFinger_ = it->fingerId;
        }
    }
    return pointerFinger_ ? FindTouch(*pointerFinger_) : nullptr;
}

// Merges the real mouse and the pointer finger. The finger wins for position and delta, while
// either of them can hold button 0.
void InputState::UpdateMouse() {
    const Touch* finger = UpdatePointerFinger();
    // mouseButtons_[0] keeps the real button apart, so lifting the finger does not release a mouse
    // button that is still down. An ending finger no longer holds, but is still found, so the
    // release is read at the place it lifted.
    primaryButton_.held = mouseButtons_[0].held || (finger && !IsEnding(finger->phase));
    if (finger != nullptr) {
        mousePosition_ = finger->position;
        mouseDelta_ = finger->deltaPosition;
    } else if (cursorLockState == CursorLockMode::Locked) {
        // Position events still update mousePosition_ while locked, but their change is left out
        // of the delta.
        mouseDelta_ = rawMotion_;
    } else {
        // A pointer that moved 5 pixels with 3 more injected as motion gives 8.
        mouseDelta_ = mousePosition_ - frameStartMousePosition_ + rawMotion_;
    }
}

// At a sensitivity of 3 per second, a held key takes a third of a second to bring an axis from 0
// to 1.
void InputState::SmoothAxes() {
    horizontal_ = SmoothTowards(horizontal_, RawHorizontal(), deltaTime_);
    vertical_ = SmoothTowards(vertical_, RawVertical(), deltaTime_);
}

// The index is a place in the list, not a finger id, and can shift when an older touch is dropped.
const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("index " + std::to_string(index) + " is outside [0, " +
                                std::to_string(touchCount()) + ")");
    }
    return touches_[static_cast<size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    return MouseButtonState(button).held;
}
bool InputState::GetMouseButtonDown(int button) const {
    return MouseButtonState(button).wentDown();
}
bool InputState::GetMouseButtonUp(int button) const {
    return MouseButtonState(button).wentUp();
}

// Only "Horizontal" and "Vertical" are smoothed; mouse, wheel and gamepad names read the same here
// as in GetAxisRaw.
float InputState::GetAxis(std::string_view name) const {
    switch (AxisFromName(name)) {
    case NamedAxis::Horizontal:
        return horizontal_;
    case NamedAxis::Vertical:
        return vertical_;
    default:
        return GetAxisRaw(name);
    }
}

float InputState::GetAxisRaw(std::string_view name) const {
    switch (AxisFromName(name)) {
    case NamedAxis::MouseX:
        // A motion of 10 pixels reads as 1.0. It is the frame's motion, not a speed, so it is not
        // to be multiplied by the frame time.
        return mouseDelta_.x * kMouseAxisScale;
    case NamedAxis::MouseY:
        return mouseDelta_.y * kMouseAxisScale;
    case NamedAxis::MouseScrollWheel:
        return scrollDelta_.y * kMouseAxisScale;
    case NamedAxis::Horizontal:
        return RawHorizontal();
    case NamedAxis::Vertical:
        return RawVertical();
    case NamedAxis::Gamepad:
        // The dereference holds because AxisFromName gives Gamepad only when this same lookup
        // succeeds.
        return AnyGamepadAxis(*GamepadAxisOfName(name));
    }
    // Each NamedAxis has a case above; this covers a value outside the enum.
    return 0.0f;
}

// KeyState gives null only for KeyCode::None, which therefore reads as not held, with no edges.
bool InputState::GetKey(KeyCode key) const {
    const ButtonState* state = KeyState(key);
    return state != nullptr && state->held;
}
bool InputState::GetKeyDown(KeyCode key) const {
    const ButtonState* state = KeyState(key);
    return state != nullptr && state->wentDown();
}
bool InputState::GetKeyUp(KeyCode key) const {
    const ButtonState* state = KeyState(key);
    return state != nullptr && state->wentUp();
}
bool InputState::GetKey(std::string_view name) const {
    return GetKey(KeyFromNameOrThrow(name));
}
bool InputState::GetKeyDown(std::string_view name) const {
    return GetKeyDown(KeyFromNameOrThrow(name));
}
bool InputState::GetKeyUp(std::string_view name) const {
    return GetKeyUp(KeyFromNameOrThrow(name));
}

// Goes through GetKey, so mouse buttons, a finger acting as button 0 and the buttons of connected
// pads count as well.
bool InputState::anyKey() const {
    for (int key = 0; key < kKeyCodeCount; ++key) {
        if (GetKey(static_cast<KeyCode>(key))) {
            return true;
        }
    }
    return false;
}

bool InputState::anyKeyDown() const {
    for (int key = 0; key < kKeyCodeCount; ++key) {
        if (GetKeyDown(static_cast<KeyCode>(key))) {
            return true;
        }
    }
    return false;
}

// The map is ordered by pad id, which gives the ascending order.
std::vector<int> InputState::connectedGamepads() const {
    std::vector<int> pads;
    for (const auto& [pad, gamepad] : gamepads_) {
        pads.push_back(pad);
    }
    return pads;
}

bool InputState::GetGamepadButton(int pad, GamepadButton button) const {
    const ButtonState* state = GamepadButtonState(pad, button);
    return state != nullptr && state->held;
}
bool InputState::GetGamepadButtonDown(int pad, GamepadButton button) const {
    const ButtonState* state = GamepadButtonState(pad, button);
    return state != nullptr && state->wentDown();
}
bool InputState::GetGamepadButtonUp(int pad, GamepadButton button) const {
    const ButtonState* state = GamepadButtonState(pad, button);
    return state != nullptr && state->wentUp();
}

float InputState::GetGamepadAxis(int pad, GamepadAxis axis) const {
    // Looked up before the pad, so a bad axis throws even when no such pad is connected.
    const std::size_t index = IndexOf(axis);
    const auto it = gamepads_.find(pad);
    if (it == gamepads_.end()) {
        return 0.0f;
    }
    const float value = it->second.axes[index];
    // Values past the dead zone are not rescaled: a stick at 0.1 reads 0 and one at 0.11 reads
    // 0.11. Triggers skip the dead zone, so 0.05 reads as 0.05.
    return !IsTrigger(axis) && Mathf::Abs(value) <= kStickDeadZone ? 0.0f : value;
}

float InputState::AnyGamepadAxis(GamepadAxis axis) const {
    float strongest = 0.0f;
    for (const int pad : connectedGamepads()) {
        const float value = GetGamepadAxis(pad, axis);
        // Compares magnitudes but keeps the sign: 0.4 and -0.7 give -0.7. On a tie the lower pad
        // id wins.
        if (Mathf::Abs(value) > Mathf::Abs(strongest)) {
            strongest = value;
        }
    }
    return strongest;
}

InputState* InputState::Current() {
    return current;
}
void InputState::SetCurrent(InputState* state) {
    current = state;
}

// Also finds a touch that ended this frame, so callers that care must check IsEnding.
Touch* InputState::FindTouch(int fingerId) {
    const auto it = std::ranges::find(touches_, fingerId, &Touch::fingerId);
    return it == touches_.end() ? nullptr : &*it;
}

// After a tap that ended at 1.0 s, a touch 10 pixels away at 1.4 s gets count 2, and one at 1.6 s
// starts again at 1. Times are those of the frames that applied the events, not of their
// injection.
int InputState::TapCountAt(Vector2 pixel) const {
    const bool follows = lastTap_ && time_ - lastTap_->endTime <= kMultiTapSeconds &&
                         Vector2::Distance(pixel, lastTap_->position) <= kMultiTapPixels;
    return follows ? lastTap_->count + 1 : 1;
}

// Button 0 is read from primaryButton_, so the finger's presses are included; the other buttons
// come straight from the mouse.
const ButtonState& InputState::MouseButtonState(int button) const {
    return CheckedButton(button) == 0 ? primaryButton_ : mouseButtons_[static_cast<size_t>(button)];
}

// Picks the one place each kind of key is stored, so held, down and up queries agree. The pointer
// is into this state, and a value that is not a KeyCode throws.
const ButtonState* InputState::KeyState(KeyCode key) const {
    CheckedKey(key);
    if (IsMouseKey(key)) {
        return &MouseButtonState(MouseButtonOf(key));
    }
    if (IsJoystickKey(key)) {
        return &anyPadButtons_[static_cast<std::size_t>(JoystickButtonOf(key))];
    }
    return key == KeyCode::None ? nullptr : &keys_[static_cast<size_t>(key)];
}

// A bad button throws, while a pad that is not connected gives null and so reads as not pressed.
const ButtonState* InputState::GamepadButtonState(int pad, GamepadButton button) const {
    const std::size_t index = IndexOf(button);
    const auto it = gamepads_.find(pad);
    return it == gamepads_.end() ? nullptr : &it->second.buttons[index];
}

// Each side counts once however many of its keys are held, so the result is -1, 0 or 1, and
// opposite keys cancel out. Gamepad sticks are not included.
float InputState::RawHorizontal() const {
    const bool right = GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D);
    const bool left = GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A);
    return static_cast<float>(right) - static_cast<float>(left);
}

// Up is positive, matching the sticks.
float InputState::RawVertical() const {
    const bool up = GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W);
    const bool down = GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
    return static_cast<float>(up) - static_cast<float>(down);
}

} // namespace engine
