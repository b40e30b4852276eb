/*
 * Forwards each static Input call to the InputState of the world that is running. Each function
 * starts at State(), which looks up InputState::Current() and throws if it is null, then reads or
 * writes the state it got back. Nothing is cached here, so a call made after
 * InputState::SetCurrent talks to the new state at once. Queries see what the last BeginFrame
 * built, while the setters write the public settings directly and bypass the event queue.
 */
#include "engine/input/Input.h"

#include <stdexcept>

namespace engine {

// The null check sits here alone, so a new forwarder has to go through State() and not call
// Current() itself. The reference is not owned and is meant for the one call.
InputState& Input::State() {
    InputState* state = InputState::Current();
    if (state == nullptr) {
        throw std::logic_error("no input state: no world is current");
    }
    return *state;
}

int Input::touchCount() {
    return State().touchCount();
}
// The reference points into the state's touch list, which BeginFrame erases from and appends to,
// so copy the Touch to keep it past the frame.
const Touch& Input::GetTouch(int index) {
    return State().GetTouch(index);
}
const std::vector<Touch>& Input::touches() {
    return State().touches();
}
bool Input::touchSupported() {
    return State().touchSupported;
}
bool Input::mousePresent() {
    return State().mousePresent;
}
bool Input::simulateMouseWithTouches() {
    return State().simulateMouseWithTouches;
}
// Turning this off does not release a finger-driven press right away: the button is worked out
// again in the next BeginFrame.
void Input::SetSimulateMouseWithTouches(bool value) {
    State().simulateMouseWithTouches = value;
}

bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition() {
    return State().mousePosition();
}
Vector2 Input::mouseDelta() {
    return State().mouseDelta();
}
Vector2 Input::mouseScrollDelta() {
    return State().mouseScrollDelta();
}

float Input::GetAxis(std::string_view name) {
    return State().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return State().GetAxisRaw(name);
}

bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}
// The name overloads throw std::invalid_argument for a name that matches no key, where the KeyCode
// overloads have no name to look up.
bool Input::GetKey(std::string_view name) {
    return State().GetKey(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return State().GetKeyDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
    return State().GetKeyUp(name);
}
bool Input::anyKey() {
    return State().anyKey();
}
bool Input::anyKeyDown() {
    return State().anyKeyDown();
}

bool Input::IsGamepadConnected(int pad) {
    return State().IsGamepadConnected(pad);
}
std::vector<int> Input::connectedGamepads() {
    return State().connectedGamepads();
}
bool Input::GetGamepadButton(int pad, GamepadButton button) {
    return State().GetGamepadButton(pad, button);
}
bool Input::GetGamepadButtonDown(int pad, GamepadButton button) {
    return State().GetGamepadButtonDown(pad, button);
}
bool Input::GetGamepadButtonUp(int pad, GamepadButton button) {
    return State().GetGamepadButtonUp(pad, button);
}
float Input::GetGamepadAxis(int pad, GamepadAxis axis) {
    return State().GetGamepadAxis(pad, axis);
}

bool Input::GetPrimaryPointerDown() {
    return State().GetPrimaryPointerDown();
}
bool Input::GetPrimaryPointer() {
    return State().GetPrimaryPointer();
}
bool Input::GetPrimaryPointerUp() {
    return State().GetPrimaryPointerUp();
}
Vector2 Input::primaryPointerPosition() {
    return State().primaryPointerPosition();
}

CursorLockMode Input::cursorLockState() {
    return State().cursorLockState;
}
// Mouse motion already worked out for this frame stays as it is; the next BeginFrame uses the new
// mode.
void Input::SetCursorLockState(CursorLockMode mode) {
    State().cursorLockState = mode;
}
bool Input::cursorVisible() {
    return State().cursorVisible;
}
void Input::SetCursorVisible(bool visible) {
    State().cursorVisible = visible;
}

} // namespace engine
