/*
 * Builds a JSON object with one list each for camera rigs, interaction senders, receivers, seats
 * and pickups, read from the live components. The lists share a template helper that finds the
 * components and adds their paths, while a small lambda per type supplies the other keys.
 * References become hierarchy paths, or null where nothing is referenced, so the result holds no
 * pointers into the scene. Nothing is kept between calls.
 */
#include "apps/toolkit-demo/InteractionDump.h"

#include "apps/runner/DumpValues.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/AvatarSeatController.h"
#include "toolkit/character/InteractionReceiverController.h"
#include "toolkit/character/InteractionSenderController.h"
#include "toolkit/character/ObjectPickupController.h"
#include "toolkit/character/PlayerCameraController.h"

namespace toolkit_demo {

namespace {
// The path of a component's object, or null for none.
template <typename T> nlohmann::json PathOrNull(const T* component) {
    // The explicit json on the first branch gives both branches one type; nullptr then converts to
    // a JSON null.
    return component ? nlohmann::json(runner::PathOf(component->sceneObject())) : nullptr;
}

// One entry per component of type T in the scene, inactive ones included.
template <typename T, typename Describe>
nlohmann::json Each(const engine::Scene& scene, Describe describe) {
    // Made an array up front, so that a scene without a T gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const T* component : scene.FindComponents<T>(true)) {
        // `describe` has to return a JSON object: the string key added next would throw on an
        // array or a number.
        nlohmann::json entry = describe(*component);
        entry["path"] = runner::PathOf(component->sceneObject());
        list.push_back(std::move(entry));
    }
    return list;
}
} // namespace

nlohmann::json DumpInteraction(const engine::Scene& scene) {
    using namespace toolkit;
    return {
        {"rigs", Each<PlayerCameraController>(
                     scene,
                     [](const PlayerCameraController& rig) {
                         const engine::SceneObject* layout = rig.lastAvatarLayout.get();
                         return nlohmann::json{
                             {"holder", PathOrNull(rig.ControllableAvatar.get())},
                             {"layout", layout ? nlohmann::json(layout->name()) : nullptr}};
                     })},
        {"senders", Each<InteractionSenderController>(
                        scene,
                        [](const InteractionSenderController& sender) {
                            return nlohmann::json{{"receiver", PathOrNull(sender.receiver.get())}};
                        })},
        {"receivers", Each<InteractionReceiverController>(
                          scene,
                          [](const InteractionReceiverController& receiver) {
                              // Starts as an array for the same reason: a receiver nobody focuses
                              // on reports [].
                              nlohmann::json by = nlohmann::json::array();
                              // A reference that yields no sender is still listed, as null, so the
                              // list has one entry per element of focusedSenders.
                              for (const auto& sender : receiver.focusedSenders) {
                                  by.push_back(PathOrNull(sender.get()));
                              }
                              return nlohmann::json{{"focusCount", receiver.focusCount()},
                                                    {"focusedBy", std::move(by)}};
                          })},
        {"seats",
         Each<AvatarSeatController>(scene,
                                    [](const AvatarSeatController& seat) {
                                        // The occupant is a Transform; PathOrNull takes it as
                                        // well, since it only needs sceneObject().
                                        const engine::Transform* occupant = seat.occupant().get();
                                        return nlohmann::json{{"occupied", seat.IsOccupied()},
                                                              {"occupant", PathOrNull(occupant)}};
                                    })},
        {"pickups", Each<ObjectPickupController>(scene, [](const ObjectPickupController& pickup) {
             return nlohmann::json{{"carrier", PathOrNull(pickup.carrier().get())}};
         })}};
}

} // namespace toolkit_demo
