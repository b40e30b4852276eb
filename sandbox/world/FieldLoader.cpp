/*
 * Rebuilds a field from its saved description. RestoreField empties the registry, then sends each
 * saved thing to SpawnCharacter or SpawnProp, which check that it can be made, spawn it through
 * its creator and bring back its state. Each returns the root object, whose bodies RestoreBodies
 * then poses, or null after adding a line to the report. The creators hand over a new object
 * through their `currentUnit` or `currenObject`, which must be read and then reset before the next
 * spawn.
 */
#include "sandbox/world/FieldLoader.h"

#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectCreator.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/ObjectsLimeter.h"
#include "sandbox/world/RagdollCreator.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

namespace {

// An empty slot in a creator's list matches no path.
bool Holds(const engine::Ref<engine::Template>& entry, const std::string& path) {
    return entry && entry->path() == path;
}

// The prop number of the template at `path`, or -1.
int PropNumber(const ObjectCreator& props, const std::string& path) {
    for (std::size_t i = 0; i < props.objectController.size(); ++i) {
        if (Holds(props.objectController[i], path)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RestoreBodies(engine::Transform& root, const std::vector<SavedBody>& bodies) {
    for (const SavedBody& saved : bodies) {
        engine::Transform* at = &root;
        // Each index picks a child one level further down: {2, 0} is the first child of the root's
        // third child, and an empty path is the root itself. Once a step fails, `at` stays null
        // for the rest.
        for (const int index : saved.path) {
            at = at && index < at->childCount() ? at->GetChild(index) : nullptr;
        }
        engine::Rigidbody* body =
            at ? at->sceneObject().GetComponent<engine::Rigidbody>() : nullptr;
        if (!body) {
            continue; // the template changed its hierarchy: the root's pose stands
        }
        at->SetPositionAndRotation(saved.position, saved.rotation);
        body->SetVelocity(saved.velocity);
        body->SetAngularVelocity(saved.angularVelocity);
    }
}

// The spawned root, or null (with the reason in `report`) when it cannot be made.
engine::SceneObject* SpawnCharacter(const SavedThing& thing, const FieldCreators& creators,
                                    FieldLoadReport& report) {
    const auto index = static_cast<std::size_t>(thing.kind);
    const auto& templates = creators.characters.ragdollController;
    // The kind is also the index into the template list. The path is compared too, so a list that
    // was reordered since the save yields a skip and not a different character.
    if (index >= templates.size() || !Holds(templates[index], thing.templatePath)) {
        report.skipped.push_back(thing.templatePath + ": no such character any more");
        return nullptr;
    }
    ObjectsLimeter* limiter = ObjectsLimeter::Instance();
    // Asked before spawning, because the unit is used below without a null test. With no limiter
    // in the scene there is no limit.
    if (limiter && limiter->TryGetNumberOfFreeObject(static_cast<int>(thing.kind)) == 0) {
        report.skipped.push_back(std::string(TypeRagdollName(thing.kind)) +
                                 ": the limit is reached");
        return nullptr;
    }
    creators.characters.InstantiateInPosition(thing.position, thing.kind);
    Unit* unit = creators.characters.currentUnit.get();
    creators.characters.currentUnit.Reset(); // no finger holds it
    // The root is the object that carries the unit's destroyer, which need not be the unit's own
    // object.
    engine::SceneObject& root = unit->GetObjectDestroyer()->sceneObject();
    // The creator was given only a position, so the saved rotation has to be applied here.
    root.transform().SetPositionAndRotation(thing.position, thing.rotation);
    // Dies before RestoreBodies runs, so the saved poses and velocities have the last word over
    // whatever dying does to the bodies.
    if (!thing.alive) {
        unit->Die(unit->position());
    }
    return &root;
}

engine::SceneObject* SpawnProp(const SavedThing& thing, const FieldCreators& creators,
                               FieldLoadReport& report) {
    // Props are found by path alone, so a reordered list still gives the right one, under its new
    // number.
    const int number = PropNumber(creators.props, thing.templatePath);
    if (number < 0) {
        report.skipped.push_back(thing.templatePath + ": no such prop any more");
        return nullptr;
    }
    creators.props.InstantiateInPosition(thing.position, number);
    ObjectController* controller = creators.props.currenObject.get();
    creators.props.currenObject.Reset();
    controller->UnFreeze(); // as the release of a placing finger does
    engine::SceneObject& root = controller->sceneObject();
    root.transform().SetPositionAndRotation(thing.position, thing.rotation);
    // Freezes only once the root has its saved pose.
    if (thing.frozen) {
        controller->OnFreeze();
    }
    if (auto* underminer = root.GetComponentInChildren<Underminer>(true);
        underminer && !thing.intact) {
        // Broken by a blast of no force: its fragments then take their saved poses.
        underminer->Explosion(0.0f, root.transform().position(), 0.0f);
    }
    return &root;
}

} // namespace

std::string FieldLoadReport::Summary() const {
    // One thing restored and two left out reads "Loaded 1 thing; skipped: a, b".
    std::string line =
        "Loaded " + std::to_string(restored) + (restored == 1 ? " thing" : " things");
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        line += (i == 0 ? "; skipped: " : ", ") + skipped[i];
    }
    return line;
}

FieldLoadReport RestoreField(const SavedField& field, const FieldCreators& creators) {
    // Has to come before the loop: SpawnCharacter asks the limiter for free places, and the old
    // field's characters would still be holding them.
    creators.registry.DeleteAll();
    FieldLoadReport report;
    for (const SavedThing& thing : field.things) {
        engine::SceneObject* root = thing.unit ? SpawnCharacter(thing, creators, report)
                                               : SpawnProp(thing, creators, report);
        // A null root has already been reported, so `restored` plus the number of skipped lines
        // equals the number of saved things.
        if (root) {
            RestoreBodies(root->transform(), thing.bodies);
            ++report.restored;
        }
    }
    // The camera is optional; without one the saved view is ignored.
    if (creators.camera) {
        creators.camera->transform().SetPosition(field.cameraPosition);
        creators.camera->fieldOfView = field.cameraFov;
    }
    SceneObjects::OnUpdate.Invoke(); // the cards show the counts the loaded things took
    return report;
}

} // namespace sandbox
