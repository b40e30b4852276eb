/*
 * Follows vibration requests to the Android vibrator, with a RecordingHost as the platform that
 * logs calls by name. The controller's own Vibrate lets a request through depending on the hub's
 * mode, the two strengths and Power, and takes its length from the frame time. The static
 * AndroidVibration functions reach the device without a hub. The host backend is global, so the
 * fixture installs its own before a test makes calls.
 */
#include "toolkit/character/InputVibrationController.h"

#include "engine/platform/host/Host.h"
#include "engine/platform/host/HostActivity.h"
#include "engine/platform/host/RecordingHost.h"
#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/TouchscreenButtonController.h"

namespace toolkit {
namespace {

// A vibrator watching a hub in touch mode, on a recording host, after one frame of 1/60 s.
class InputVibrationControllerTest : public testing::CharacterFixture {
protected:
    InputVibrationControllerTest() {
        world.MakeCurrent();
        engine::Host::SetBackend(host);
        engine::SceneObject& object = world.scene().CreateObject("Pad");
        hub = &object.AddComponent<InputHubController>();
        hub->InputMode = InputHubController::Mode::Touchscreen;
        vibration = &object.AddComponent<InputVibrationController>();
        vibration->Hub = hub;
        world.Step(1, 1.0f / 60.0f);
    }

    // The arguments of every "vibrate" call that reached the device's vibrator.
    std::vector<engine::HostArgs> Vibrations() const {
        std::vector<engine::HostArgs> made;
        for (const engine::HostCall& call : host->CallsTo("vibrate")) {
            EXPECT_EQ(call.className, "android.os.Vibrator");
            EXPECT_NE(call.object, 0u);
            made.push_back(call.args);
        }
        return made;
    }

    // The fixture keeps its own pointer so that a test can still read these calls after installing
    // another backend.
    std::shared_ptr<engine::RecordingHost> host = std::make_shared<engine::RecordingHost>();
    InputHubController* hub = nullptr;
    InputVibrationController* vibration = nullptr;
};

TEST_F(InputVibrationControllerTest, VibratesForTheFrameInWholeMillisecondsOnlyInTouchMode) {
    vibration->Vibrate(0.2f, 0.0f);
    // The frame lasts 1/60 s, or 16.67 ms, and the fraction is cut off, which gives 16. One
    // strength above zero is enough for a call.
    EXPECT_EQ(Vibrations(), (std::vector<engine::HostArgs>{{std::int64_t{16}}}));
    const auto services = host->CallsTo(engine::host_activity::kGetSystemService);
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0].args, (engine::HostArgs{std::string("vibrator")}));
    // Each row breaks one condition: both strengths zero, no power, then each of the two modes
    // other than touch.
    const struct {
        float low, high, power;
        InputHubController::Mode mode;
    } silent[] = {{0, 0, 1, InputHubController::Mode::Touchscreen},
                  {0.5f, 0.5f, 0, InputHubController::Mode::Touchscreen},
                  {0.5f, 0.5f, 1, InputHubController::Mode::Keyboard},
                  {0.5f, 0.5f, 1, InputHubController::Mode::Gamepad}};
    for (const auto& c : silent) {
        vibration->Power = c.power;
        hub->InputMode = c.mode;
        vibration->Vibrate(c.low, c.high);
    }
    // Power is still 1 from the last row, so neither it nor the strengths can be what silences
    // this request.
    vibration->Hub = nullptr;
    vibration->Vibrate(1, 1);
    EXPECT_EQ(Vibrations().size(), 1u);
    EXPECT_EQ(host->CallsTo(engine::host_activity::kCurrentActivity).size(), 1u)
        << "the handles are obtained once";
}

TEST_F(InputVibrationControllerTest, TheVibratorTakesPatternsAndCancels) {
    using Vibration = InputVibrationController::AndroidVibration;
    Vibration::Vibrate();
    // The pattern alternates pauses and pulses in milliseconds, and 2 is the index to repeat from.
    // After 0 off, 40 on, 20 off, 40 on, it loops over 20 off, 40 on until cancelled.
    Vibration::Vibrate({0, 40, 20, 40}, 2);
    Vibration::Cancel();
    EXPECT_EQ(Vibrations(), (std::vector<engine::HostArgs>{
                                {}, {engine::HostLongArray{0, 40, 20, 40}, std::int32_t{2}}}));
    EXPECT_EQ(host->CallsTo("cancel").size(), 1u);
    // The calls above were recorded although this is false, so the functions do not depend on it.
    EXPECT_FALSE(Vibration::isAndroid());
    EXPECT_FALSE(Vibration::HasVibrator());
}

TEST_F(InputVibrationControllerTest, ANewHostIsAskedAgainAndNoHostTakesNothing) {
    // Makes the controller obtain its handles from the first host. They mean nothing to the next
    // one, so after the switch it has to ask again.
    vibration->Vibrate(1, 0);
    auto next = std::make_shared<engine::RecordingHost>();
    engine::Host::SetBackend(next);
    vibration->Vibrate(1, 0);
    EXPECT_EQ(next->CallsTo("vibrate").size(), 1u);
    EXPECT_EQ(host->CallsTo("vibrate").size(), 1u);
    engine::Host::SetBackend(nullptr);
    vibration->Vibrate(1, 0);
    EXPECT_EQ(next->CallsTo("vibrate").size(), 1u) << "without a host nothing is called";
}

} // namespace
} // namespace toolkit
