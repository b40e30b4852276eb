#pragma once
// A character "Hero" at the origin with an interaction sender whose ray starts 1 above its
// feet, and helpers that place receivers on unit boxes, aim a sender and log the receivers'
// events as "<receiver> <event>[ <sender>]".

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "tests/toolkit/character/CharacterFixture.h"
#include "toolkit/character/InteractionReceiverController.h"
#include "toolkit/character/InteractionSenderController.h"

namespace toolkit::testing {

class InteractionFixture : public CharacterFixture {
protected:
    InteractionFixture() : sender(&MakeSender("Hero", {0, 0, 0})) {}

    // A sender on a new avatar at `position`, its ray origin 1 above it.
    InteractionSenderController& MakeSender(const std::string& name,
                                            const engine::Vector3& position) {
        AvatarOverallInput& avatar = MakeAvatar(name, {{"Interact", InputType::Button}});
        avatar.transform().SetPosition(position);
        engine::SceneObject& origin = world.scene().CreateObject("RayOrigin", &avatar.transform());
        origin.transform().SetLocalPosition({0, 1, 0});
        auto& made = avatar.sceneObject().AddComponent<InteractionSenderController>();
        made.RayOrigin = &origin.transform();
        made.RayLength = 10.0f;
        return made;
    }

    // A receiver with a unit box collider at `position`, on the receiver's object or on a child.
    InteractionReceiverController& MakeReceiver(const std::string& name,
                                                const engine::Vector3& position,
                                                bool colliderOnChild = false) {
        engine::SceneObject& object = world.scene().CreateObject(name);
        object.transform().SetPosition(position);
        auto& receiver = object.AddComponent<InteractionReceiverController>();
        engine::SceneObject& holder =
            colliderOnChild ? world.scene().CreateObject("Part", &object.transform()) : object;
        holder.AddComponent<engine::BoxCollider>();
        Watch(receiver, name);
        return receiver;
    }

    void Watch(InteractionReceiverController& receiver, const std::string& name) {
        const auto withSender = [this, name](const char* what) {
            return [this, name, what](const engine::Ref<InteractionSenderController>& s) {
                events.push_back(name + " " + what + " " + (s ? s->name() : "none"));
            };
        };
        receiver.OnSenderFocused.AddListener(withSender("focused"));
        receiver.OnSenderUnfocused.AddListener(withSender("unfocused"));
        receiver.OnInteractionPerform.AddListener(withSender("perform"));
        receiver.OnInteractionActive.AddListener(
            [this, name] { events.push_back(name + " active"); });
        receiver.OnInteractionInactive.AddListener(
            [this, name] { events.push_back(name + " inactive"); });
    }

    // Aims the sender's avatar at a world point and runs a frame, which casts.
    void Look(InteractionSenderController& s, const engine::Vector3& point) {
        s.GetComponent<AvatarOverallInput>()->LookPosition = point;
        Frame();
    }
    void Look(const engine::Vector3& point) { Look(*sender, point); }

    static void PressInteract(InteractionSenderController& s) {
        VirtualInputComponent& button = s.GetComponent<AvatarOverallInput>()->Input("Interact");
        button.SetIsPressed(true);
        button.SetIsPressed(false);
    }

    // Whether a logged line contains `part` (failed hooks are logged with a prefix).
    static bool Logged(const engine::LogCapture& log, std::string_view part) {
        return std::ranges::any_of(log.lines(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    InteractionSenderController* sender;
    std::vector<std::string> events;
};

} // namespace toolkit::testing
