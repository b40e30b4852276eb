#pragma once
// The input of one world, frame by frame. Everything arrives through the Inject* calls (from
// tests, scripts or the window backend) and is queued; BeginFrame applies the queue in order at
// the start of a frame, so every query reads the same state for the whole frame.

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/ButtonState.h"
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class InputState {
public:
    static constexpr int kMouseButtonCount = 7; // 0 left, 1 right, 2 middle, 3..6 extra
    // "Mouse X"/"Mouse Y" per pixel and "Mouse ScrollWheel" per notch.
    static constexpr float kMouseAxisScale = 0.1f;
    static constexpr float kAxisSensitivity = 3.0f; // units per second of "Horizontal"/"Vertical"
    static constexpr float kStickDeadZone = 0.1f;

    // Settings.
    bool simulateMouseWithTouches = true; // the pointer finger also drives mouse button 0
    bool touchSupported = false;          // set by the window backend
    bool mousePresent = true;
    CursorLockMode cursorLockState = CursorLockMode::None; // applied by the window backend
    bool cursorVisible = true;                             // applied by the window backend

    // Injection; applied in order by the next BeginFrame. Pixels from the bottom-left, y up.
    void InjectTouchDown(int fingerId, Vector2 pixel);
    void InjectTouchMove(int fingerId, Vector2 pixel);
    void InjectTouchUp(int fingerId);
    void InjectTouchCancel(int fingerId);
    void InjectMouseButton(int button, bool down);
    void InjectMousePosition(Vector2 pixel);
    // Relative motion in pixels. While the cursor is locked it is the whole mouse motion; while
    // it is free it adds to the change in position (the window backend injects it only while
    // locked, so scripted motion turns a view without moving the pointer).
    void InjectMouseMotion(Vector2 deltaPixels);
    // Notches; y positive is away from the user.
    void InjectMouseWheel(Vector2 delta);
    // KeyCode::None is ignored (keys the backend does not know); Mouse0..6 are mouse buttons.
    // JoystickButtonN throws std::invalid_argument: gamepad buttons are injected per pad.
    void InjectKey(KeyCode key, bool down);
    void InjectGamepadConnected(int pad, bool connected);
    // Ignored for a pad that is not connected when the event is applied.
    void InjectGamepadButton(int pad, GamepadButton button, bool down);
    // Clamped to [-1, 1] for sticks (y up positive) and [0, 1] for triggers.
    void InjectGamepadAxis(int pad, GamepadAxis axis, float value);

    // Called by the world once at the start of every frame, before anything reads input.
    void BeginFrame(float unscaledDeltaTime);
    // What waits for the next BeginFrame, in order: events held back from
    // earlier frames, then the newest (a session recorder reads it).
    const std::vector<InputEvent>& queued() const { return queue_; }
    // How many events were ever injected (the newest queued ones are the last).
    std::uint64_t injectedTotal() const { return injectedTotal_; }

    // Touches, oldest first.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Mouse; button 0 includes the pointer finger while simulateMouseWithTouches is on.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return Vector3(mousePosition_); }
    Vector2 mouseDelta() const { return mouseDelta_; }        // pixels this frame
    Vector2 mouseScrollDelta() const { return scrollDelta_; } // notches this frame

    // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical", and the gamepad axes
    // "Gamepad LeftX", "Gamepad LeftY", "Gamepad RightX", "Gamepad RightY", "Gamepad LeftTrigger",
    // "Gamepad RightTrigger" (of the connected pad that deflects it most; 0 without a pad).
    // Other names throw std::invalid_argument.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool anyKey() const;     // any key, mouse button or gamepad button held
    bool anyKeyDown() const; // any key, mouse button or gamepad button went down this frame

    bool IsGamepadConnected(int pad) const { return gamepads_.contains(pad); }
    std::vector<int> connectedGamepads() const; // ascending
    bool GetGamepadButton(int pad, GamepadButton button) const;
    bool GetGamepadButtonDown(int pad, GamepadButton button) const;
    bool GetGamepadButtonUp(int pad, GamepadButton button) const;
    float GetGamepadAxis(int pad, GamepadAxis axis) const; // sticks read 0 inside the dead zone
    // The reading of largest magnitude over the connected pads; 0 without a pad.
    float AnyGamepadAxis(GamepadAxis axis) const;

    // The primary pointer is mouse button 0: the mouse, or the pointer finger when emulating.
    bool GetPrimaryPointerDown() const { return GetMouseButtonDown(0); }
    bool GetPrimaryPointer() const { return GetMouseButton(0); }
    bool GetPrimaryPointerUp() const { return GetMouseButtonUp(0); }
    Vector2 primaryPointerPosition() const { return mousePosition_; }

    // The state the Input facade reads; set by the world that is running.
    static InputState* Current();
    static void SetCurrent(InputState* state);

private:
    struct Gamepad {
        std::array<ButtonState, static_cast<int>(GamepadButton::Count)> buttons;
        std::array<float, static_cast<int>(GamepadAxis::Count)> axes{};
    };
    struct Tap {
        float endTime; // seconds on this state's clock
        Vector2 position;
        int count;
    };

    void StartFrame();
    void ApplyQueuedEvents();
    // Each returns false when the event has to wait for the next frame.
    bool Apply(const input_event::TouchDown& event);
    bool Apply(const input_event::TouchMove& event);
    bool Apply(const input_event::TouchEnd& event);
    bool Apply(const input_event::MouseButton& event);
    bool Apply(const input_event::MousePosition& event);
    bool Apply(const input_event::MouseMotion& event);
    bool Apply(const input_event::MouseWheel& event);
    bool Apply(const input_event::Key& event);
    bool Apply(const input_event::GamepadConnected& event);
    bool Apply(const input_event::GamepadButtonChange& event);
    bool Apply(const input_event::GamepadAxisChange& event);
    void UpdateAnyPadButtons();
    void FinishTouches();
    const Touch* UpdatePointerFinger();
    void UpdateMouse();
    void SmoothAxes();

    Touch* FindTouch(int fingerId);
    int TapCountAt(Vector2 pixel) const;
    const ButtonState& MouseButtonState(int button) const;
    const ButtonState* KeyState(KeyCode key) const;
    const ButtonState* GamepadButtonState(int pad, GamepadButton button) const;
    float RawHorizontal() const;
    float RawVertical() const;

    void Enqueue(InputEvent event);

    std::vector<InputEvent> queue_;
    std::uint64_t injectedTotal_ = 0;
    float time_ = 0.0f;      // seconds of unscaled time summed over frames
    float deltaTime_ = 0.0f; // seconds, this frame

    std::vector<Touch> touches_;
    std::optional<int> pointerFinger_; // the finger emulating the mouse, until it lifts
    std::optional<Tap> lastTap_;

    std::array<ButtonState, kMouseButtonCount> mouseButtons_;
    ButtonState primaryButton_; // mouse button 0 as read: the mouse's or the pointer finger's
    Vector2 mousePosition_;     // pixels
    Vector2 frameStartMousePosition_;
    bool mousePositionKnown_ = false; // false until the first position arrives
    Vector2 rawMotion_;               // pixels injected this frame
    Vector2 mouseDelta_;              // pixels
    Vector2 scrollDelta_;             // notches

    std::array<ButtonState, kKeyCodeCount> keys_;
    float horizontal_ = 0.0f; // smoothed "Horizontal"
    float vertical_ = 0.0f;   // smoothed "Vertical"

    std::map<int, Gamepad> gamepads_;
    // JoystickButtonN: held while any connected pad holds that button.
    std::array<ButtonState, static_cast<int>(GamepadButton::Count)> anyPadButtons_;
};

} // namespace engine
