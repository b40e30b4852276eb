#pragma once
// Puts the playfield's opening characters and props on the field when the
// scene starts, from their templates, and registers them as the creators do
// (a character initialised before it is registered and counted against its
// kind's limit, a prop after), so that they live and die like spawned ones.
// A template that cannot be loaded is logged and skipped.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/runtime/Behaviour.h"
#include "sandbox/world/SceneObjects.h"

namespace sandbox {

class PlayfieldSeed : public engine::Behaviour {
    ENGINE_COMPONENT(PlayfieldSeed, engine::Behaviour)
public:
    // Character templates indexed by TypeRagdoll.
    static constexpr const char* kCharacterTemplates[] = {
        "templates/Pilkin.json", "templates/Apple.json", "templates/Corn.json"};

    engine::Ref<SceneObjects> _sceneObjects;
    std::vector<int> characterKinds;                 // TypeRagdoll values
    std::vector<engine::Vector3> characterPositions; // world, one per kind entry
    std::vector<std::string> propTemplates;          // assets-relative paths
    std::vector<engine::Vector3> propPositions;      // world, one per template entry

    void Start() override;

private:
    void PlaceCharacter(int kind, const engine::Vector3& position);
    void PlaceProp(const std::string& path, const engine::Vector3& position);
};

} // namespace sandbox
