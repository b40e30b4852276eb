/*
 * Translates SDL events into the engine's input model and checks what the model then reports.
 * Events are handed to SdlInput::Handle, which writes to an InputState, and BeginFrame makes them
 * readable, so the tests send, apply and then read. Handle's result tells whether the backend took
 * the event. Most events are built by hand and need no window; the virtual controller test goes
 * through SDL's real event queue instead.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/platform/SdlInput.h"

namespace engine {
namespace {

// A 640 x 360 point window drawn at twice the density (1280 x 720 pixels).
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { sdl.SetMetrics(640, 360, 1280, 720); }

    void Send(const SDL_Event& event) { sdl.Handle(event, input); }
    void Apply() { input.BeginFrame(1.0f / 60.0f); }
    // SDL gives finger positions as fractions of the window from the top left, not in points as
    // for the mouse. Zeroing the event keeps unset fields from holding garbage.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    SdlInput sdl;
    InputState input;
};

TEST_F(SdlInputTest, WindowPointsBecomePixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        Vector2 pixel;
    };
    // x is doubled, and y is doubled and flipped within rows 0 to 719: y = 719 - 2 · y. So 359
    // becomes 1, and 179.5 becomes 360.
    const Case cases[] = {
        {0, 359, {0, 1}}, {0, 0, {0, 719}}, {320, 179.5f, {640, 360}}, {639, 0, {1278, 719}}};
    for (const Case& c : cases) {
        EXPECT_EQ(sdl.WindowToPixel(c.x, c.y), c.pixel) << c.x << "," << c.y;
    }
    // Fractions are flipped against the full height, without the one pixel taken off for window
    // points: (1 - 0.25) · 720 = 540.
    EXPECT_EQ(sdl.FingerToPixel(0, 1), Vector2(0, 0));
    EXPECT_EQ(sdl.FingerToPixel(0.5f, 0.25f), Vector2(640, 540));
}

TEST_F(SdlInputTest, MouseButtonsUseTheModelsNumbering) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 179));
    // SDL numbers the right button 3 and the middle one 2, while the model uses 1 for right.
    // Button 2 must therefore stay up below.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 320, 179));
    Apply();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(2));
    // The click itself carries the pointer position, with no motion event needed: 719 - 2 · 179 =
    // 361.
    EXPECT_EQ(input.mousePosition(), Vector3(640, 361, 0));
    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 179));
    Apply();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// SDL also sends a mouse event for a touch and marks it with this device id. Taking it would count
// one touch twice, as a finger and as a click.
TEST_F(SdlInputTest, SyntheticMouseEventsFromTouchesAreIgnored) {
    SDL_Event event = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    event.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(sdl.Handle(event, input));
}

TEST_F(SdlInputTest, FingersGetSmallStableIdsAndPixelPositions) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
    Apply();
    ASSERT_EQ(input.touchCount(), 2);
    // SDL's ids can be any number; the model hands out the lowest free one, so 9001 becomes 0 and
    // 42 becomes 1.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(320, 360));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f));
    Apply();
    // A second frame is needed because a lifted finger is still reported in the frame that ends
    // it, and is gone in the next.
    Apply();
    ASSERT_EQ(input.touchCount(), 1);
    // The remaining finger moves to index 0 but keeps id 1, so callers must follow a finger by its
    // id and not by its index.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(960, 540));
    // A new finger takes the freed id 0.
    Send(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    Apply();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

TEST_F(SdlInputTest, KeysMapByKeyCodeAndRepeatsAreDropped) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
        {SDLK_F12, KeyCode::F12},       {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_9, KeyCode::Keypad9},  {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sdlKey, key] : cases) {
        EXPECT_EQ(SdlInput::KeyFromSdl(sdlKey), key) << SDL_GetKeyName(sdlKey);
    }
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_SPACE;
    Send(down);
    Apply();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    // A held key makes SDL send further key-down events. They must neither count as a new press
    // nor release the key.
    down.key.repeat = 1;
    Send(down);
    Apply();
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
}

TEST_F(SdlInputTest, ControllerButtonsAndAxesMapByPosition) {
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), GamepadButton::North);
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), GamepadButton::DpadRight);
    // A button without a counterpart in the model gives an empty optional and not some default
    // button.
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_MISC1), std::nullopt);
    EXPECT_EQ(SdlInput::AxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), GamepadAxis::RightTrigger);
    // Events of a controller that was never added are not this backend's.
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 12;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_FALSE(sdl.Handle(button, input));
    EXPECT_FALSE(sdl.Rumble(0, 1, 1, 0.1f));
}

// A virtual controller plugged in and out through SDL's own joystick layer.
class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL drops controller input while the program has no focused window, as is the case here.
        // The hint is set before the subsystem starts.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

    // Delivers what SDL queued to the backend, then applies it to the model.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            sdl.Handle(event, input);
        }
        input.BeginFrame(1.0f / 60.0f);
    }

    SdlInput sdl;
    InputState input;
};

TEST_F(VirtualPadTest, HotPlugButtonsAndSticksReachTheModel) {
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // This delivers the device-added event, on which the backend opens the controller. The lookup
    // by instance id below finds only opened joysticks, so it must come after.
    Pump();
    ASSERT_TRUE(input.IsGamepadConnected(0));
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's vertical axis grows downwards and the model's grows upwards, so the sign is flipped:
    // -32767 becomes 1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    // Virtual values only become events when SDL updates its joysticks.
    SDL_JoystickUpdate();
    Pump();
    EXPECT_TRUE(input.GetGamepadButtonDown(0, GamepadButton::South));
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(0, GamepadAxis::LeftY), 1.0f);

    SDL_JoystickDetachVirtual(device);
    Pump();
    EXPECT_FALSE(input.IsGamepadConnected(0));
}

TEST_F(SdlInputTest, RegainingFocusSetsTheCursorAgainAtTheNextApply) {
    input.cursorLockState = CursorLockMode::Locked;
    // Applying clears the stale mark, which gives the focus events below a known starting point.
    sdl.ApplyCursor(input);
    EXPECT_FALSE(sdl.cursorStale()) << "applied, and nothing changed since";
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Losing focus is not taken and changes nothing; only regaining it marks the cursor as needing
    // to be set again.
    EXPECT_FALSE(sdl.Handle(focus, input));
    EXPECT_FALSE(sdl.cursorStale());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_TRUE(sdl.Handle(focus, input));
    EXPECT_TRUE(sdl.cursorStale()) << "the system may have let the cursor go";
    sdl.ApplyCursor(input);
    EXPECT_FALSE(sdl.cursorStale());
}

} // namespace
} // namespace engine
