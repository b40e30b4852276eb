#pragma once
// The avatar's named camera configurations. Writing activeMode hands the named configuration to
// the first view camera on this object or below; a name that matches no entry keeps the current
// one (or picks the first when the current one matches none either). Cycling steps through the
// entries marked for the selection cycle.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/character/CameraConfiguration.h"
#include "toolkit/object/ComponentBaseConfiguration.h"

namespace toolkit {

class CameraViewController;

class CameraViewConfiguration : public ComponentBaseConfiguration {
    ENGINE_COMPONENT(CameraViewConfiguration, ComponentBaseConfiguration)
public:
    using Entry = ConfigurationBase<CameraConfigurationPtr>;

    std::vector<Entry> Configurations;
    int cycleActiveMode = 0; // the position in Configurations used by cycling

    std::string activeMode() const override { return ActiveMode; }
    void SetactiveMode(std::string mode) override;
    // The configuration of the first entry named `key` exactly, or none.
    CameraConfigurationPtr Item(const std::string& key) const;
    // Steps to the next (or previous) cycle member; does nothing off the cycle.
    void SelectInCycle(bool scrollForward);
    // Selects the cycle's current entry again after another one was chosen directly.
    void ReturnToCycle();
    engine::Ref<CameraViewController> camController() const { return camController_; }

private:
    bool InCycle(int index) const;

    engine::Ref<CameraViewController> camController_; // looked up on every mode change
};

} // namespace toolkit
