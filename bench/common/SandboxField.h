/*
 * Builds a world ready for measuring and fills it on request. The constructor registers the
 * sandbox types, sets the log echo and the fixed step through static calls, which reach beyond
 * this one field, and then creates the camera, the floor and the registry. The spawn methods load
 * a template, instantiate it, initialize its main component with the registry and add its
 * destroyer to the registry.
 */
#pragma once
// A headless sandbox field for benches: a main camera (the props' menus turn
// towards it), a long floor, the registry, and spawning of characters and
// props registered the way play registers them.

#include <btBulletDynamicsCommon.h>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/TypeRagdoll.h"
#include "sandbox/world/Unit.h"

namespace bench {

// 50 steps a second; a frame advanced by this much matches one physics step.
inline constexpr float kStep = 0.02f; // seconds per frame and per physics step
// Indexed by the same `kind` that SpawnCharacter casts to TypeRagdoll, so the order has to follow
// that enum's values.
inline const char* const kCharacterTemplates[] = {"templates/Pilkin.json", "templates/Apple.json",
                                                  "templates/Corn.json"};
inline const char* const kPropTemplates[] = {
    "templates/props/crate.json", "templates/props/barrel.json", "templates/props/ball.json",
    "templates/props/plank.json", "templates/props/brick.json",  "templates/props/tyre.json"};

class SandboxField {
public:
    engine::World world;
    // Not owned: it points to a component of the Manager object in `world`.
    sandbox::SceneObjects* registry = nullptr;

    SandboxField() {
        sandbox::RegisterSandboxTypes();
        engine::Log::SetEcho(false);
        engine::Time::SetFixedDeltaTime(kStep);
        auto& camera = world.scene().CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 3, -20});
        camera.AddComponent<engine::Camera>();
        auto& floor = world.scene().CreateObject("Floor");
        floor.SetTag("Background");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
        // characters are spawned.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {200, 1, 20};
        auto& manager = world.scene().CreateObject("Manager");
        registry = &manager.AddComponent<sandbox::SceneObjects>();
    }

    // A live character of `kind` standing at x, facing the camera.
    void SpawnCharacter(int kind, float x) {
        // `kind` has to be 0, 1 or 2; it is used as an index without a test.
        auto tmpl = engine::Template::Load(kCharacterTemplates[kind]);
        auto& root = engine::Instantiate(*tmpl, {x, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
        auto* unit = root.GetComponentInChildren<sandbox::Unit>(true);
        // The unit is initialized before its destroyer is added to the registry; SpawnProp does
        // these two steps the other way round.
        unit->Initialize(*registry, static_cast<sandbox::TypeRagdoll>(kind));
        registry->AddObject(*unit->GetObjectDestroyer());
    }

    engine::SceneObject& SpawnProp(const char* path, const engine::Vector3& position) {
        auto tmpl = engine::Template::Load(path);
        auto& root = engine::Instantiate(*tmpl, position, engine::Quaternion::identity());
        // The template's root itself must carry both an ObjectDestroyer and an ObjectController,
        // as both are used without a null test.
        registry->AddObject(*root.GetComponent<sandbox::ObjectDestroyer>());
        root.GetComponent<sandbox::ObjectController>()->Initialize(*registry);
        return root;
    }
};

} // namespace bench
