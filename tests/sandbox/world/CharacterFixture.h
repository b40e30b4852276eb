/*
 * Builds complete characters in code so that tests need no template files. SpawnCharacter
 * assembles the rig and its components under an inactive root, connects them, and only then
 * activates, initialises and registers the result. The returned TestCharacter gives direct access
 * to the pieces, while the scene holds the objects themselves. Tests then act on the unit or set
 * its bodies moving, and use RunUntil to step frames until the outcome shows.
 */
#pragma once
// The sandbox world with a thick floor tagged "Background" and characters
// built in code the way the character templates are: the puppet rig's eleven
// parts, a trigger capsule, the unit with its destroyer, body, skeleton
// watcher, disconnector, death effect and menu, and one part component per
// body put there by the adder.

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/puppet/PuppetTestRig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/interface/UIMenu.h"
#include "sandbox/world/Ragdoll.h"
#include "sandbox/world/RagdollComponent.h"
#include "sandbox/world/RagdollComponentAdder.h"
#include "sandbox/world/SkeletonDisconnector.h"
#include "sandbox/world/SkeletonPilkin.h"
#include "sandbox/world/Unit.h"
#include "tests/sandbox/world/SandboxWorldFixture.h"

namespace sandbox::testing {

// Plain pointers into the scene, cheap to copy but not cleared when the character is destroyed. A
// test that destroys one must not read them afterwards.
struct TestCharacter {
    engine::PuppetTestRig rig;
    Unit* unit = nullptr;
    Ragdoll* ragdoll = nullptr;
    SkeletonDisconnector* disconnector = nullptr;
    RagdollComponentAdder* adder = nullptr;
    engine::ParticleSystem* effect = nullptr;
    UIMenu* menu = nullptr;
    ObjectDestroyer* destroyer = nullptr;

    engine::Puppet& puppet() const { return rig.puppet(); }
    engine::Rigidbody& Body(std::string_view part) const { return rig.Body(part); }
    // Dereferences the component without a check: it relies on the adder having put one on each
    // body during SpawnCharacter.
    RagdollComponent& Part(std::string_view part) const {
        return *Body(part).sceneObject().GetComponent<RagdollComponent>();
    }
    // Reads the flag on the puppet's muscle, not the disconnector's list, so it tells whether the
    // part has really come off.
    bool Severed(std::string_view part) const {
        return puppet()
            .muscles[static_cast<std::size_t>(engine::PuppetTestRig::MuscleIndex(part))]
            .disconnected;
    }
};

class CharacterFixture : public SandboxWorldFixture {
protected:
    static constexpr float kDt = 0.02f;

    CharacterFixture() {
        floor = &world.scene().CreateObject("Floor");
        floor->SetTag("Background");
        // The box is 10 m thick and centred 5 m down, which puts its top at y = 0, the height at
        // which characters are spawned.
        floor->transform().SetPosition({0, -5, 0});
        floor->AddComponent<engine::BoxCollider>().size = {200, 10, 20};
    }

    // A registered character standing at `position` (feet there), as the creator leaves it.
    TestCharacter SpawnCharacter(const engine::Vector3& position,
                                 TypeRagdoll kind = TypeRagdoll::Pilkin) {
        TestCharacter character{engine::PuppetTestRig::Build(world.scene(), position,
                                                             std::string(TypeRagdollName(kind)))};
        engine::SceneObject& root = character.rig.root();
        root.SetActive(false); // wire references before the hooks run
        auto& capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule.isTrigger = true;
        capsule.radius = 0.3f;
        // With the centre at 0.9 m, the 1.8 m capsule reaches from the feet to the top of the
        // head. As a trigger it detects overlaps without holding the body up.
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        character.destroyer = &root.AddComponent<ObjectDestroyer>();
        character.ragdoll = &root.AddComponent<Ragdoll>();
        character.ragdoll->pivot = &character.Body("Pelvis");
        character.ragdoll->puppet = &character.puppet();
        character.disconnector = &root.AddComponent<SkeletonDisconnector>();
        // The parts the disconnector has to work with. Other muscles are not in its list, so a
        // test that expects a severed part should name one of these three.
        for (const char* severed : {"Head", "UpperArm.L", "Thigh.R"}) {
            character.disconnector->_muscles.push_back(
                {&character.puppet(), engine::PuppetTestRig::MuscleIndex(severed)});
        }
        character.unit = &root.AddComponent<Unit>();
        Unit& unit = *character.unit;
        unit.puppetHolder = &root;
        unit.ragdoll = character.ragdoll;
        unit.skeletonDisconnector = character.disconnector;
        unit._objectDestroyer = character.destroyer;
        // The effect and the menu are made as children of the still inactive root, so they come to
        // life together with the rest.
        unit.dieVFX = &AddEffect(root);
        unit.uiMenu = &AddMenu(root);
        character.effect = unit.dieVFX.get();
        character.menu = unit.uiMenu.get();
        auto& skeleton = root.AddComponent<SkeletonPilkin>();
        skeleton.unit = &unit;
        skeleton.puppet = &character.puppet();
        // Added after the unit is wired, because the parts it puts on the bodies refer to that
        // unit. They must be in place before the root is activated.
        character.adder = &root.AddComponent<RagdollComponentAdder>();
        character.adder->currentUnit = &unit;
        character.adder->RefreshComponents();
        character.adder->ApplyAll();
        root.SetActive(true);
        // Comes after activation, so the components' start-up hooks have had their turn before the
        // unit receives the registry and its kind.
        unit.Initialize(*registry, kind);
        registry->AddObject(*character.destroyer);
        // The answer is ignored: the character is returned whatever the limiter says.
        limiter->TryGetNumberOfFreeObject(static_cast<int>(kind));
        return character;
    }

    // Every part of the character moving at `velocity`.
    static void Launch(const TestCharacter& character, const engine::Vector3& velocity) {
        // Giving each body the same velocity leaves the joints unstrained at the start, so the
        // character moves as one piece until it hits something.
        for (const auto& muscle : character.puppet().muscles) {
            muscle.rigidbody->SetVelocity(velocity);
        }
    }

    // Steps until `done` holds, at most `seconds`; returns whether it held.
    template <typename F> bool RunUntil(F&& done, float seconds) {
        // The condition is tested before the first frame and once more after the last, so
        // `seconds` of zero only evaluates it. It runs many times and should have no side effects.
        for (float t = 0; t < seconds; t += kDt) {
            if (done()) {
                return true;
            }
            world.Frame(kDt);
        }
        return done();
    }

    engine::SceneObject* floor = nullptr;

private:
    engine::ParticleSystem& AddEffect(engine::SceneObject& root) {
        auto& object = world.scene().CreateObject("DieVFX", &root.transform());
        auto& effect = object.AddComponent<engine::ParticleSystem>();
        // Keeps the effect silent when the root is activated; it runs only once something plays
        // it, and then a single time.
        effect.playOnAwake = false;
        effect.looping = false;
        return effect;
    }

    UIMenu& AddMenu(engine::SceneObject& root) {
        auto& object = world.scene().CreateObject("Menu", &root.transform());
        auto& menu = object.AddComponent<UIMenu>();
        // The panel hangs below the menu object, the same Menu/Panel nesting that the character
        // templates use.
        auto& panel = world.scene().CreateObject("Panel", &object.transform());
        menu.panel = &panel.AddComponent<engine::RectTransform>();
        return menu;
    }
};

} // namespace sandbox::testing
