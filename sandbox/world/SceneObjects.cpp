/*
 * Keeps the list of spawned things and the ids that follow from it, and once per Update removes
 * what has fallen. Removals that go through DeleteObject end in UpdateObjectsID, while DeleteAll
 * empties the list in one go.
 */
#include "sandbox/world/SceneObjects.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

engine::StaticEvent<> SceneObjects::OnDeleteAll;
engine::StaticEvent<> SceneObjects::OnUpdate;

const engine::TypeInfo& SceneObjects::StaticType() {
    static const engine::TypeInfo& type = engine::DefineComponent<SceneObjects, Behaviour>(
        "SceneObjects", [](engine::TypeBuilder<SceneObjects>& t) {
            t.Field("sceneObjects", &SceneObjects::sceneObjects)
                .Method("DeleteAll", &SceneObjects::DeleteAll)
                .Method("UpdateObjectsID", &SceneObjects::UpdateObjectsID);
        });
    return type;
}

// Matches by liveness token and returns the first hit, or -1. In a list A, B, A the result for A
// is 0.
int SceneObjects::IndexOf(const ObjectDestroyer& sceneObject) const {
    auto it = std::find_if(sceneObjects.begin(), sceneObjects.end(), [&](const auto& entry) {
        return entry.token() == sceneObject.liveness();
    });
    return it == sceneObjects.end() ? -1 : static_cast<int>(it - sceneObjects.begin());
}

void SceneObjects::AddObject(ObjectDestroyer& sceneObject) {
    sceneObjects.emplace_back(&sceneObject);
    sceneObject.SetID(IndexOf(sceneObject));
}

// The entry is erased before renumbering, so later ones close the gap: removing index 1 of four
// turns 2 and 3 into 1 and 2. An unregistered object is still destroyed.
void SceneObjects::DeleteObject(ObjectDestroyer& sceneObject) {
    if (const int index = IndexOf(sceneObject); index >= 0) {
        sceneObjects.erase(sceneObjects.begin() + index);
    }
    engine::Destroy(sceneObject.sceneObject());
    UpdateObjectsID();
}

// Entries whose destroyer is gone stay in the list and still take up an index. Listeners run after
// every id is set.
void SceneObjects::UpdateObjectsID() {
    for (const auto& entry : sceneObjects) {
        if (ObjectDestroyer* destroyer = entry.get()) {
            destroyer->SetID(IndexOf(*destroyer));
        }
    }
    OnUpdate.Invoke();
}

void SceneObjects::DeleteAll() {
    for (const auto& entry : sceneObjects) {
        if (ObjectDestroyer* destroyer = entry.get()) {
            engine::Destroy(destroyer->sceneObject());
        }
    }
    // Cleared before the event, so listeners find the list empty.
    sceneObjects.clear();
    OnDeleteAll.Invoke();
}

namespace {

bool BelowKillPlane(ObjectDestroyer& destroyer) {
    // A thing already due for destruction is not removed a second time.
    if (destroyer.sceneObject().IsDestroyRequested()) {
        return false;
    }
    if (const Unit* unit = destroyer.unit()) {
        // A unit that is no longer active is skipped, otherwise it would be told to die again on
        // later frames.
        return unit->IsActive() && unit->position().y < SceneObjects::kKillPlaneY;
    }
    return destroyer.transform().position().y < SceneObjects::kKillPlaneY;
}

} // namespace

void SceneObjects::RemoveFallen() {
    const auto fallen = [](const engine::Ref<ObjectDestroyer>& entry) {
        return entry && BelowKillPlane(*entry);
    };
    // Most frames nothing falls: the copy below is made only when something does.
    if (std::none_of(sceneObjects.begin(), sceneObjects.end(), fallen)) {
        return;
    }
    // A copy: deleting a prop edits the list.
    const std::vector<engine::Ref<ObjectDestroyer>> registered = sceneObjects;
    for (const auto& entry : registered) {
        // Tested again at its turn, because removing an earlier thing may have changed this one.
        if (!fallen(entry)) {
            continue;
        }
        if (Unit* unit = entry->unit()) {
            unit->Die(unit->position());
        } else if (auto* controller = entry->GetComponent<ObjectController>()) {
            controller->Delete();
        } else {
            DeleteObject(*entry);
        }
    }
}

void SceneObjects::Update() {
    RemoveFallen();
}

} // namespace sandbox
