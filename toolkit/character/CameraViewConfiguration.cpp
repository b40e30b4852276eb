/*
 * Keeps a list of keyed camera configurations and puts the chosen one into a
 * CameraViewController's Mode. Direct selection and cycling both end in SetactiveMode, which looks
 * the controller up, settles ActiveMode and then hands over the configuration. cycleActiveMode is
 * a separate index that direct selection leaves alone, which is how ReturnToCycle can find its way
 * back.
 */
#include "toolkit/character/CameraViewConfiguration.h"

#include "engine/scene/SceneObject.h"
#include "toolkit/character/CameraViewController.h"

namespace toolkit {

const engine::TypeInfo& CameraViewConfiguration::StaticType() {
    using C = CameraViewConfiguration;
    static const engine::TypeInfo& type = engine::DefineComponent<C, ComponentBaseConfiguration>(
        "CameraViewConfiguration", [](engine::TypeBuilder<C>& t) {
            t.Field("Configurations", &C::Configurations)
                .Field("cycleActiveMode", &C::cycleActiveMode)
                .Property("camController", &C::camController)
                .Method("SelectInCycle", &C::SelectInCycle)
                .Method("ReturnToCycle", &C::ReturnToCycle);
        });
    return type;
}

void CameraViewConfiguration::SetactiveMode(std::string mode) {
    camController_ = GetComponentInChildren<CameraViewController>();
    // Without a controller the request is dropped and ActiveMode keeps its old value.
    if (!camController_) {
        return;
    }
    // Item also gives null for an entry whose value is null, so such a key counts as unmatched
    // here.
    if (Item(mode)) {
        ActiveMode = std::move(mode);
    } else if (!Item(ActiveMode) && !Configurations.empty()) {
        ActiveMode = Configurations.front().key;
    }
    if (CameraConfigurationPtr chosen = Item(ActiveMode)) {
        camController_->Mode = std::move(chosen);
    }
}

CameraConfigurationPtr CameraViewConfiguration::Item(const std::string& key) const {
    for (const Entry& entry : Configurations) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return nullptr;
}

void CameraViewConfiguration::SelectInCycle(bool scrollForward) {
    if (!InCycle(cycleActiveMode)) {
        return;
    }
    const int count = static_cast<int>(Configurations.size());
    // The starting index is known to be in the cycle, so the loop ends at the latest when it comes
    // back round to it; a lone member selects itself again.
    do {
        // Going back adds count - 1 instead of subtracting 1, which keeps the index from turning
        // negative: with 3 entries, 0 becomes (0 + 2) % 3 = 2.
        cycleActiveMode = (cycleActiveMode + (scrollForward ? 1 : count - 1)) % count;
    } while (!InCycle(cycleActiveMode));
    SetactiveMode(Configurations[static_cast<std::size_t>(cycleActiveMode)].key);
}

void CameraViewConfiguration::ReturnToCycle() {
    if (InCycle(cycleActiveMode)) {
        SetactiveMode(Configurations[static_cast<std::size_t>(cycleActiveMode)].key);
    }
}

// A null configuration is never part of the cycle, and an index outside the list is answered with
// false, so cycleActiveMode may hold any value.
bool CameraViewConfiguration::InCycle(int index) const {
    if (index < 0 || index >= static_cast<int>(Configurations.size())) {
        return false;
    }
    const CameraConfigurationPtr& config = Configurations[static_cast<std::size_t>(index)].value;
    return config && config->IsInSelectionCycle;
}

} // namespace toolkit
