#pragma once
// Phone vibration for touch play. Vibrate is meant to be called every frame from scene bindings
// while a vibration should last: in touch mode, with a value above 0 and a positive Power, it
// vibrates the device for the length of the frame. The device is reached through the host bridge:
// the host player class's current activity hands out its "vibrator" service.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/host/JavaObject.h"
#include "engine/runtime/Behaviour.h"
#include "toolkit/character/InputHubController.h"

namespace toolkit {

class InputVibrationController : public engine::Behaviour {
    ENGINE_COMPONENT(InputVibrationController, engine::Behaviour)
public:
    // The device's vibrator, obtained on first use and kept while the host stays the same (a new
    // host, as in a new world with a backend of its own, is asked again).
    class AndroidVibration {
    public:
        static void Vibrate();
        static void Vibrate(std::int64_t milliseconds);
        static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
        static bool HasVibrator();
        static void Cancel();
        static bool isAndroid();

    private:
        static engine::JavaObject& vibrator();
    };

    int DeviceIndex = 0; // not used by the vibration itself
    float Power = 1.0f;  // vibration is suppressed at 0 or less
    engine::Ref<InputHubController> Hub;

    // The two values and Power act only as on/off conditions.
    void Vibrate(float lowFrequency, float highFrequency);
};

} // namespace toolkit
