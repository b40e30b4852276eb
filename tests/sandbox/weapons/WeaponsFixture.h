/*
 * Builds weapon props piece by piece for tests that run them in a live world. Each spawn method
 * takes an inactive root from BeginProp, adds and wires its weapon, then hands the root to
 * EndProp, which switches it on and registers it. The link between a weapon and its controller
 * comes from EndProp's return value, so it is set only after activation and Initialize have run.
 * What the methods hand back are plain pointers and references, which do not keep the scene
 * objects alive.
 */
#pragma once
// The character world with weapon props built in code the way their
// templates are: a registered prop shell (body, box collider, destroyer,
// controller) carrying an underminer with its fragments, a mine or a grenade.

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "sandbox/weapons/Granate.h"
#include "sandbox/weapons/Mine.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/world/FortressElementReference.h"
#include "sandbox/world/ObjectController.h"
#include "tests/sandbox/world/CharacterFixture.h"

namespace sandbox::testing {

// Non-owning handles to one spawned wall; they dangle once the scene has destroyed the objects
// behind them.
struct TestUnderminer {
    engine::SceneObject* root = nullptr;
    ObjectController* controller = nullptr;
    Underminer* underminer = nullptr;
    engine::SceneObject* bare = nullptr; // the fragment without a FortressElementReference
};

class WeaponsFixture : public CharacterFixture {
protected:
    static constexpr int kFragments = 3; // the last one has no FortressElementReference

    // A registered breakable 1 m cube at `position` on `layer`.
    TestUnderminer SpawnUnderminer(const engine::Vector3& position, int layer = 0) {
        TestUnderminer prop;
        prop.root = &BeginProp("Wall", position, false);
        // Only the root gets the layer; nothing here moves the view or the pieces onto it.
        prop.root->SetLayer(layer);
        prop.underminer = &prop.root->AddComponent<Underminer>();
        Underminer& underminer = *prop.underminer;
        underminer.rigidbody = prop.root->GetComponent<engine::Rigidbody>();
        underminer.viewModel = &world.scene().CreateObject("View", &prop.root->transform());
        auto& parts = world.scene().CreateObject("Parts", &prop.root->transform());
        underminer.partsModel = &parts;
        for (int i = 0; i < kFragments; ++i) {
            auto& piece = world.scene().CreateObject("Piece", &parts.transform());
            // Centres the row on the parent: with three pieces the x offsets are -0.4, 0 and 0.4.
            piece.transform().SetLocalPosition({0.4f * static_cast<float>(i - 1), 0, 0});
            piece.AddComponent<engine::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
            auto& body = piece.AddComponent<engine::Rigidbody>();
            body.useGravity = false; // speeds read as the blast left them
            // For three fragments this holds for i = 0 and 1; i = 2 takes the other branch and
            // becomes `bare`.
            if (i + 1 < kFragments) {
                piece.AddComponent<FortressElementReference>()._rigidbody = &body;
            } else {
                prop.bare = &piece;
            }
            // The bare piece goes into the list too, so code that walks `parts` also meets a body
            // without the reference.
            underminer.parts.emplace_back(&body);
        }
        // Comes before EndProp, so the fragments are already switched off when the root becomes
        // active.
        parts.SetActive(false);
        prop.controller = &EndProp(*prop.root);
        prop.controller->_underminer = prop.underminer;
        return prop;
    }

    // A registered mine at `position` whose view and effect are children.
    Mine& SpawnMine(const engine::Vector3& position) {
        // Kinematic, unlike the wall above, so forces and contacts do not move it while the flag
        // stays set.
        engine::SceneObject& root = BeginProp("Mine", position, true);
        auto& mine = root.AddComponent<Mine>();
        Arm(mine, root);
        mine._objectController = &EndProp(root);
        return mine;
    }

    Granate& SpawnGranate(const engine::Vector3& position) {
        engine::SceneObject& root = BeginProp("Granate", position, true);
        auto& granate = root.AddComponent<Granate>();
        Arm(granate, root);
        granate._objectController = &EndProp(root);
        return granate;
    }

    // Looks for the root's destroyer by address, so the root must still exist when this is called.
    bool Registered(const engine::SceneObject& root) const {
        const auto* destroyer = root.GetComponent<ObjectDestroyer>();
        for (const auto& entry : registry->sceneObjects) {
            if (entry.get() == destroyer) {
                return true;
            }
        }
        return false;
    }

private:
    // Inactive until EndProp, so references are wired before the hooks run.
    engine::SceneObject& BeginProp(const std::string& name, const engine::Vector3& position,
                                   bool kinematic) {
        auto& root = world.scene().CreateObject(name);
        root.SetActive(false);
        root.transform().SetPosition(position);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.isKinematic = kinematic;
        body.useGravity = false;
        root.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        auto& controller = root.AddComponent<ObjectController>();
        controller.rigidbody = &body;
        controller._objectDestroyer = &root.AddComponent<ObjectDestroyer>();
        // Called last, when the controller has its body and destroyer and the body's flags have
        // their final values.
        controller.RefreshSettings();
        return root;
    }

    // Finishes a root made by BeginProp; both components are dereferenced unchecked, so another
    // object would need them as well. The order is activate, register, initialize, so Initialize
    // receives a registry that has already been given this prop.
    ObjectController& EndProp(engine::SceneObject& root) {
        root.SetActive(true);
        auto& controller = *root.GetComponent<ObjectController>();
        registry->AddObject(*root.GetComponent<ObjectDestroyer>());
        controller.Initialize(*registry);
        return controller;
    }

    // Works for any weapon type with `_rigidbody`, `view` and `vfxExplosion`. It must run before
    // EndProp, while the root is inactive, and it relies on the body that BeginProp added.
    template <typename Weapon> void Arm(Weapon& weapon, engine::SceneObject& root) {
        weapon._rigidbody = root.GetComponent<engine::Rigidbody>();
        weapon.view = &world.scene().CreateObject("View", &root.transform()).transform();
        auto& effect = world.scene()
                           .CreateObject("Explosion", &root.transform())
                           .AddComponent<engine::ParticleSystem>();
        // Without autoplay or looping, the effect plays only when something starts it, and then
        // ends by itself.
        effect.playOnAwake = false;
        effect.looping = false;
        weapon.vfxExplosion = &effect;
    }
};

} // namespace sandbox::testing
