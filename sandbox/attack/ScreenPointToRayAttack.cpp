/*
 * Turns a mouse press into a ray from the camera through the pointer and damages the object hit if
 * it has an IDamageable. Awake takes the camera that later attacks use, so it has to run before
 * the first press. PerformAttack reads the pointer position itself, so other code can call it
 * without a press.
 */
#include "sandbox/attack/ScreenPointToRayAttack.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/attack/LessonTypes.h"

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& ScreenPointToRayAttack::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<ScreenPointToRayAttack, Component>(
            "Code.Source.Lessons.ScreenPointToRayAttack",
            [](engine::TypeBuilder<ScreenPointToRayAttack>& t) {
                t.Field("_layerMask", &ScreenPointToRayAttack::_layerMask)
                    .Field("_damage", &ScreenPointToRayAttack::_damage)
                    .Field("_camera", &ScreenPointToRayAttack::_camera);
            });
    return type;
}

void ScreenPointToRayAttack::Awake() {
    // Replaces any camera already held in this field.
    _camera = engine::Camera::main();
}

void ScreenPointToRayAttack::Update() {
    if (engine::Input::GetMouseButtonDown(LeftMouseButtonIndex)) {
        PerformAttack();
    }
}

void ScreenPointToRayAttack::PerformAttack() {
    // An empty _camera is reported when an attack is tried, not in Awake.
    if (!_camera) {
        throw std::logic_error("ScreenPointToRayAttack on \"" + name() + "\" has no _camera");
    }
    const engine::Ray ray = _camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, _layerMask)) {
        return;
    }
    if (auto* damageable = hit.collider->GetComponent<IDamageable>()) {
        damageable->ApplyDamage(_damage);
    }
}

} // namespace sandbox::Code::Source::Lessons
