#pragma once
// Reacts to the physics material of what a sensor touched: each touch writes
// the other collider's material name (without a trailing " (Instance)") to
// Material, which raises the OnCollide of the entry of that name when the name
// changed, or on every write with InvokeEveryCollision. Of entries sharing a
// name the first wins. A collider with the default material reports nothing.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/reflect/RecordCodec.h"
#include "engine/runtime/Behaviour.h"
#include "engine/runtime/SceneEvent.h"
#include "toolkit/object/ObjectCollisionPhysics.h"

namespace toolkit {

class CollisionMaterialController : public engine::Behaviour {
    ENGINE_COMPONENT(CollisionMaterialController, engine::Behaviour)
public:
    struct MaterialEvent {
        std::string name; // a physics material name
        engine::SceneEvent<> OnCollide;
        static auto Members() {
            return std::tuple(engine::RecordMember("name", &MaterialEvent::name),
                              engine::RecordMember("OnCollide", &MaterialEvent::OnCollide));
        }
    };

    static constexpr const char* instanceSuffix = " (Instance)";

    bool InvokeEveryCollision = false;
    std::vector<MaterialEvent> MaterialEvents;

    const std::string& Material() const { return material; }
    void SetMaterial(std::string value);
    void UpdateMaterial(engine::Ref<ObjectCollisionPhysics::CollisionData> data);

    void Awake() override;

private:
    std::string material;                        // the last name; stored with the scene
    std::map<std::string, std::size_t> eventMap; // name -> index into MaterialEvents
};

} // namespace toolkit

namespace engine {
template <>
struct JsonCodec<toolkit::CollisionMaterialController::MaterialEvent>
    : RecordCodec<toolkit::CollisionMaterialController::MaterialEvent> {};
} // namespace engine
