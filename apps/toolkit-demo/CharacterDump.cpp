/*
 * Turns the characters of a scene into JSON: one entry per avatar with its virtual inputs, and one
 * per ragdoll with its bones. Both functions work from the components found in the scene and
 * identify objects by path; InputValue picks the one field of an input that matches its type.
 */
#include "apps/toolkit-demo/CharacterDump.h"

#include "apps/runner/DumpValues.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/character/AvatarOverallInput.h"
#include "toolkit/character/CharacterRagdollPhysics.h"

namespace toolkit_demo {

namespace {
nlohmann::json InputValue(const toolkit::VirtualInputComponent& input) {
    switch (input.Type) {
    case toolkit::InputType::Button:
        return {{"type", "Button"}, {"value", input.isPressed()}};
    case toolkit::InputType::Axis:
        return {{"type", "Axis"}, {"value", engine::WriteFloat(input.Axis)}};
    case toolkit::InputType::Direction:
        // The inner pair stays a two-element array, such as [0.5, -1], because its elements are
        // not themselves pairs that begin with a string.
        return {{"type", "Direction"},
                {"value",
                 {engine::WriteFloat(input.Direction.x), engine::WriteFloat(input.Direction.y)}}};
    }
    // Reached when Type matches no case; the input then appears under its name with a null value.
    return nullptr;
}
} // namespace

nlohmann::json DumpAvatars(const engine::Scene& scene) {
    nlohmann::json avatars = nlohmann::json::array();
    for (toolkit::AvatarOverallInput* found :
         scene.FindComponents<toolkit::AvatarOverallInput>(true)) {
        toolkit::AvatarOverallInput& avatar = *found;
        nlohmann::json inputs = nlohmann::json::object();
        for (const auto& [name, input] : avatar.inputs()) {
            if (input) {
                inputs[name] = InputValue(*input);
            }
        }
        avatars.push_back({{"path", runner::PathOf(avatar.sceneObject())},
                           {"HasPlayer", avatar.HasPlayer()},
                           {"inputs", std::move(inputs)}});
    }
    return avatars;
}

nlohmann::json DumpRagdolls(const engine::Scene& scene) {
    nlohmann::json ragdolls = nlohmann::json::array();
    for (const toolkit::CharacterRagdollPhysics* ragdoll :
         scene.FindComponents<toolkit::CharacterRagdollPhysics>(true)) {
        nlohmann::json links = nlohmann::json::array();
        for (const toolkit::RagdollLink& link : ragdoll->links) {
            // Links without a bone are dropped, so positions in this array need not match those in
            // ragdoll->links: if the second of three links has no bone, the third is written at
            // index 1.
            if (!link.RagdollBone) {
                continue;
            }
            // The kinematic flag is false both for a body that is not kinematic and for a link
            // that has no Rigidbody.
            links.push_back({{"bone", runner::PathOf(link.RagdollBone->sceneObject())},
                             {"position", runner::WriteVector(link.RagdollBone->position())},
                             {"kinematic", link.Rigidbody && link.Rigidbody->isKinematic}});
        }
        ragdolls.push_back({{"path", runner::PathOf(ragdoll->sceneObject())},
                            {"enabled", ragdoll->enabled()},
                            {"links", std::move(links)}});
    }
    return ragdolls;
}

} // namespace toolkit_demo
