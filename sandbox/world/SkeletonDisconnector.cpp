/*
 * Disconnects every listed muscle from its puppet, all with the one mode set on the component.
 */
#include "sandbox/world/SkeletonDisconnector.h"

#include <stdexcept>
#include <string>

namespace sandbox {

const engine::TypeInfo& SkeletonDisconnector::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<SkeletonDisconnector, Behaviour>(
        "SkeletonDisconnector", [](engine::TypeBuilder<SkeletonDisconnector>& t) {
            t.Field("disconnectMuscleMode", &SkeletonDisconnector::disconnectMuscleMode)
                .Field("_muscles", &SkeletonDisconnector::_muscles)
                .Method("DisconetAll", &SkeletonDisconnector::DisconetAll);
        });
    return type;
}

// Each entry brings its own puppet, so the list may span several. An entry without one throws only
// when reached: if entry 2 has none, 0 and 1 are already disconnected and later ones stay
// untouched.
void SkeletonDisconnector::DisconetAll() {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        engine::Puppet* puppet = _muscles[i].puppet.get();
        if (!puppet) {
            throw std::logic_error("SkeletonDisconnector on \"" + name() + "\": _muscles[" +
                                   std::to_string(i) + "] has no puppet");
        }
        puppet->DisconnectMuscleRecursive(_muscles[i].muscleIndex, disconnectMuscleMode, false);
    }
}

} // namespace sandbox
