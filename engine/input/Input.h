/*
 * Lets code poll input without being handed an InputState. The class holds no data: its static
 * functions reach the current state through the private State(), so what they return follows
 * whichever world is current at the time of the call.
 */
#pragma once
// Static access to the input of the world that is running (InputState::Current()). Every call
// throws std::logic_error when no world is current.

#include "engine/input/InputState.h"

namespace engine {

// The functions mirror the queries and settings of InputState under the same rules, so a new query
// there needs a matching forwarder here. Injection and BeginFrame are left out, which keeps this
// side to reading and settings.
class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    // Oldest touch first; the reference is good until the state's next BeginFrame.
    static const std::vector<Touch>& touches();
    static bool touchSupported();
    static bool mousePresent();
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseDelta();
    static Vector2 mouseScrollDelta();

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    static bool IsGamepadConnected(int pad);
    // Returns a fresh list, so it can be kept across frames.
    static std::vector<int> connectedGamepads();
    static bool GetGamepadButton(int pad, GamepadButton button);
    static bool GetGamepadButtonDown(int pad, GamepadButton button);
    static bool GetGamepadButtonUp(int pad, GamepadButton button);
    static float GetGamepadAxis(int pad, GamepadAxis axis);

    static bool GetPrimaryPointerDown();
    static bool GetPrimaryPointer();
    static bool GetPrimaryPointerUp();
    static Vector2 primaryPointerPosition();

    static CursorLockMode cursorLockState();
    static void SetCursorLockState(CursorLockMode mode);
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

private:
    static InputState& State();
};

} // namespace engine
