/*
 * Start walks two pairs of parallel lists, characters first and props second, and hands each pair
 * of entries to PlaceCharacter or PlaceProp. Both follow one path: load the template, instantiate
 * it, look up the needed components, register the instance with _sceneObjects, then release it to
 * physics. A bad entry is logged and left behind so the next one still gets its turn. The update
 * event fires once, after both loops.
 */
#include "sandbox/world/PlayfieldSeed.h"

#include <exception>
#include <iterator>
#include <stdexcept>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/TypeRagdoll.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

const engine::TypeInfo& PlayfieldSeed::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<PlayfieldSeed, Behaviour>(
        "PlayfieldSeed", [](engine::TypeBuilder<PlayfieldSeed>& t) {
            t.Field("_sceneObjects", &PlayfieldSeed::_sceneObjects)
                .Field("characterKinds", &PlayfieldSeed::characterKinds)
                .Field("characterPositions", &PlayfieldSeed::characterPositions)
                .Field("propTemplates", &PlayfieldSeed::propTemplates)
                .Field("propPositions", &PlayfieldSeed::propPositions);
        });
    return type;
}

void PlayfieldSeed::Start() {
    // Checked before anything is placed, because both Place methods dereference _sceneObjects
    // without a test of their own.
    if (!_sceneObjects) {
        throw std::logic_error("PlayfieldSeed on '" + name() + "' has no _sceneObjects");
    }
    // The shorter list sets the count: three kinds with two positions place two characters, and
    // the third kind is passed over without a log entry.
    for (std::size_t i = 0; i < characterKinds.size() && i < characterPositions.size(); ++i) {
        PlaceCharacter(characterKinds[i], characterPositions[i]);
    }
    for (std::size_t i = 0; i < propTemplates.size() && i < propPositions.size(); ++i) {
        PlaceProp(propTemplates[i], propPositions[i]);
    }
    // The cards refresh on this, so they show what the seeded characters took.
    SceneObjects::OnUpdate.Invoke();
}

void PlayfieldSeed::PlaceCharacter(int kind, const engine::Vector3& position) {
    // With three templates the accepted kinds are 0 to 2. A kind of -1 or 3 is logged here, before
    // it can index outside the array.
    if (kind < 0 || kind >= static_cast<int>(std::size(kCharacterTemplates))) {
        engine::Log::Error("PlayfieldSeed: character kind " + std::to_string(kind) +
                           " has no template");
        return;
    }
    engine::Ref<engine::Template> original;
    // Caught per entry: an exception leaving this method would end Start, losing the remaining
    // entries and the final update event.
    try {
        original = engine::Template::Load(kCharacterTemplates[kind]);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("PlayfieldSeed: ") + error.what());
        return;
    }
    engine::SceneObject& instance =
        engine::Instantiate(*original, position, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Unit* unit = instance.GetComponentInChildren<Unit>();
    if (unit == nullptr) {
        engine::Log::Error(std::string("PlayfieldSeed: ") + kCharacterTemplates[kind] +
                           " has no Unit");
        return;
    }
    // Same order as RagdollCreator: the unit is initialised with the registry and its kind before
    // its destroyer is registered.
    unit->Initialize(*_sceneObjects, static_cast<TypeRagdoll>(kind));
    _sceneObjects->AddObject(*unit->GetObjectDestroyer());
    // The limiter is optional, and its answer is ignored: the character already stands on the
    // field and stays there whatever the limiter returns.
    if (ObjectsLimeter* limiter = ObjectsLimeter::Instance()) {
        limiter->TryGetNumberOfFreeObject(kind);
    }
    // Activate also turns on the pull towards the depth plane, and parts that were kinematic in
    // the template start from rest.
    if (unit->ragdoll) {
        unit->ragdoll->Activate(); // handed to physics, as on the placing finger's release
    }
}

void PlayfieldSeed::PlaceProp(const std::string& path, const engine::Vector3& position) {
    engine::Ref<engine::Template> original;
    try {
        original = engine::Template::Load(path);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("PlayfieldSeed: ") + error.what());
        return;
    }
    engine::SceneObject& instance =
        engine::Instantiate(*original, position, engine::Quaternion::identity());
    auto* destroyer = instance.GetComponent<ObjectDestroyer>();
    auto* controller = instance.GetComponent<ObjectController>();
    // Both components are tested before the prop is registered, so one lacking either never enters
    // the registry.
    if (destroyer == nullptr || controller == nullptr) {
        engine::Log::Error("PlayfieldSeed: " + path +
                           " lacks an ObjectDestroyer or ObjectController");
        return;
    }
    _sceneObjects->AddObject(*destroyer);
    controller->Initialize(*_sceneObjects);
    controller->UnFreeze(); // handed to physics, as on the placing finger's release
}

} // namespace sandbox
