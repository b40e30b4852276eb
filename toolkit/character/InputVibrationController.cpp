/*
 * Turns a per-frame request into a timed call to Android's vibrator service. The component's
 * Vibrate filters by hub mode, values and Power, then passes the frame length to AndroidVibration.
 * Its Vibrate overloads and Cancel go through vibrator(), which resolves the service over the host
 * bridge on demand. The resolved objects live in one static set of handles shared by all instances
 * of the component.
 */
#include "toolkit/character/InputVibrationController.h"

#include "engine/scene/SceneObject.h"

#include <optional>

#include "engine/input/Screen.h"
#include "engine/platform/host/Host.h"
#include "engine/platform/host/HostActivity.h"
#include "engine/runtime/Time.h"

namespace toolkit {
namespace {

constexpr const char* kVibratorClass = "android.os.Vibrator";

// These belong together: the vibrator is obtained from the activity, and both from the recorded
// backend. The weak pointer does not itself keep that backend alive.
struct VibratorHandles {
    std::weak_ptr<engine::HostBackend> backend; // the host they were obtained from
    std::optional<engine::JavaObject> activity;
    std::optional<engine::JavaObject> vibrator;
};

VibratorHandles& Handles() {
    static VibratorHandles handles;
    return handles;
}

} // namespace

const engine::TypeInfo& InputVibrationController::StaticType() {
    using C = InputVibrationController;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "InputVibrationController", [](engine::TypeBuilder<C>& t) {
            t.Field("DeviceIndex", &C::DeviceIndex)
                .Field("Power", &C::Power)
                .Field("Hub", &C::Hub)
                .Method("Vibrate", &C::Vibrate);
        });
    return type;
}

void InputVibrationController::Vibrate(float lowFrequency, float highFrequency) {
    if (!Hub || Hub->inputMode() != InputHubController::Mode::Touchscreen) {
        return;
    }
    if ((lowFrequency > 0.0f || highFrequency > 0.0f) && Power > 0.0f) {
        // Seconds become whole milliseconds and the cast drops the fraction: a frame of 0.0167 s
        // asks for 16 ms. A longer vibration comes from calling again on the following frames.
        AndroidVibration::Vibrate(static_cast<std::int64_t>(engine::Time::deltaTime() * 1000.0f));
    }
}

engine::JavaObject& InputVibrationController::AndroidVibration::vibrator() {
    VibratorHandles& handles = Handles();
    const std::shared_ptr<engine::HostBackend>& backend = engine::Host::backend();
    // An expired backend locks to null, which differs from a live one, so handles from a host that
    // has gone are replaced here.
    if (!handles.vibrator || handles.backend.lock() != backend) {
        namespace activity = engine::host_activity;
        const auto current = engine::JavaObject::StaticField<engine::HostObjectRef>(
            std::string(activity::kPlayerClass), activity::kCurrentActivity);
        handles.activity.emplace(
            engine::JavaObject::Wrap(current, std::string(activity::kActivityClass)));
        const auto service =
            handles.activity->Call<engine::HostObjectRef>(activity::kGetSystemService, "vibrator");
        // Android declares getSystemService as returning a plain Object, so the reference is
        // wrapped under the vibrator's class name before methods are called on it.
        handles.vibrator.emplace(engine::JavaObject::Wrap(service, kVibratorClass));
        // Recorded only once both objects are in place. If a lookup throws while the host is being
        // changed, the old backend stays on record and the next call resolves again.
        handles.backend = backend;
    }
    return *handles.vibrator;
}

void InputVibrationController::AndroidVibration::Vibrate() {
    vibrator().Call("vibrate");
}

void InputVibrationController::AndroidVibration::Vibrate(std::int64_t milliseconds) {
    vibrator().Call("vibrate", milliseconds);
}

void InputVibrationController::AndroidVibration::Vibrate(const std::vector<std::int64_t>& pattern,
                                                         int repeat) {
    vibrator().Call("vibrate", pattern, repeat);
}

// Decided by the platform name alone, with no call over the bridge.
bool InputVibrationController::AndroidVibration::HasVibrator() {
    return isAndroid();
}

void InputVibrationController::AndroidVibration::Cancel() {
    vibrator().Call("cancel");
}

bool InputVibrationController::AndroidVibration::isAndroid() {
    return engine::Application::platform() == "Android";
}

} // namespace toolkit
