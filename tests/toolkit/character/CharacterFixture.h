#pragma once
// A headless world with the toolkit registered, and helpers that build avatars with named
// inputs and count scene-event calls.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/RegisterToolkitTypes.h"
#include "toolkit/character/AvatarOverallInput.h"

namespace toolkit::testing {

inline constexpr float kDt = 0.02f;

// Counts the calls of one argument-less scene event.
struct EventCount {
    int calls = 0;
    void Watch(engine::SceneEvent<>& event) {
        event.AddListener([this] { ++calls; });
    }
};

class CharacterFixture : public ::testing::Test {
protected:
    CharacterFixture() { RegisterToolkitTypes(); }

    // An avatar declaring inputs of the given names and types, in order.
    AvatarOverallInput& MakeAvatar(const std::string& name,
                                   const std::vector<std::pair<std::string, InputType>>& inputs,
                                   engine::Transform* parent = nullptr) {
        engine::SceneObject& object = world.scene().CreateObject(name, parent);
        auto& avatar = object.AddComponent<AvatarOverallInput>();
        for (const auto& [key, type] : inputs) {
            InputEntry entry;
            entry.key = key;
            entry.value->Type = type;
            avatar.Inputs.push_back(entry);
        }
        return avatar;
    }

    void Frame(int frames = 1) { world.Step(frames, kDt); }

    engine::World world;
};

} // namespace toolkit::testing
