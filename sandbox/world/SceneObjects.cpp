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

void SceneObjects::DeleteObject(ObjectDestroyer& sceneObject) {
    if (const int index = IndexOf(sceneObject); index >= 0) {
        sceneObjects.erase(sceneObjects.begin() + index);
    }
    engine::Destroy(sceneObject.sceneObject());
    UpdateObjectsID();
}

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
    sceneObjects.clear();
    OnDeleteAll.Invoke();
}

void SceneObjects::RemoveFallen() {
    // A copy: deleting a prop edits the list.
    const std::vector<engine::Ref<ObjectDestroyer>> registered = sceneObjects;
    for (const auto& entry : registered) {
        ObjectDestroyer* destroyer = entry.get();
        if (!destroyer || destroyer->sceneObject().IsDestroyRequested()) {
            continue;
        }
        engine::SceneObject& object = destroyer->sceneObject();
        if (Unit* unit = object.GetComponentInChildren<Unit>(true)) {
            if (unit->IsActive() && unit->position().y < kKillPlaneY) {
                unit->Die(unit->position());
            }
        } else if (object.transform().position().y < kKillPlaneY) {
            if (auto* controller = object.GetComponent<ObjectController>()) {
                controller->Delete();
            } else {
                DeleteObject(*destroyer);
            }
        }
    }
}

void SceneObjects::Update() {
    RemoveFallen();
}

} // namespace sandbox
