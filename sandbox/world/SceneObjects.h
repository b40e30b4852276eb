#pragma once
// The registry of everything spawned on the field, in spawn order. Each
// destroyer's id is its index in the list; every removal renumbers the rest
// (ids are not stable) and raises OnUpdate. Renumbering looks each destroyer
// up by identity, which is quadratic, but the population stays small.
// Things that fall below the kill plane leave the way the game removes them
// anyway: a character dies (and gives its count back at the end of its death
// sequence), a prop is deleted through its controller and so the registry.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/runtime/Behaviour.h"

namespace sandbox {

class ObjectDestroyer;

class SceneObjects : public engine::Behaviour {
    ENGINE_COMPONENT(SceneObjects, engine::Behaviour)
public:
    // Raised once after DeleteAll has removed everything.
    static engine::StaticEvent<> OnDeleteAll;
    // Raised after the ids were renumbered (and by the tap instantiaters on unload).
    static engine::StaticEvent<> OnUpdate;

    static constexpr float kKillPlaneY = -50.0f; // world metres, far below the playfield

    std::vector<engine::Ref<ObjectDestroyer>> sceneObjects; // spawn order; stored empty

    // Appends and gives the destroyer the index of its first entry.
    void AddObject(ObjectDestroyer& sceneObject);
    // Removes the first entry (if any), destroys its object at the end of the
    // frame, renumbers and raises OnUpdate.
    void DeleteObject(ObjectDestroyer& sceneObject);
    void UpdateObjectsID();
    // Destroys every registered object in list order, empties the list and
    // raises OnDeleteAll (no renumbering, no OnUpdate).
    void DeleteAll();
    // Removes every registered thing below the kill plane (see above).
    void RemoveFallen();

    void Update() override;

private:
    int IndexOf(const ObjectDestroyer& sceneObject) const;
};

} // namespace sandbox
