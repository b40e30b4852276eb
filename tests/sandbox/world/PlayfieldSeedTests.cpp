/*
 * Runs a seed that places characters and props from paired lists, a kind or template path with a
 * position, and checks what arrives in the registry and the limiter. The seed sits on an inactive
 * object so that a test can fill the lists first; Run then activates it and steps one frame.
 * Characters are registered ahead of props, and only placed characters use up the limiter's
 * counts.
 */
#include "sandbox/world/PlayfieldSeed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/Unit.h"
#include "tests/sandbox/world/PlayfieldFixture.h"
#include "tests/sandbox/world/SandboxWorldFixture.h"

namespace sandbox::testing {
namespace {

using ::testing::HasSubstr;

// A registry and limiter of 2, 1, 1 with a seed that places what a test lists.
class PlayfieldSeedTest : public SandboxWorldFixture {
protected:
    PlayfieldSeedTest() {
        RegisterPlayfieldTypes();
        auto& object = world.scene().CreateObject("Playfield");
        object.SetActive(false);
        seed = &object.AddComponent<PlayfieldSeed>();
        seed->_sceneObjects = registry;
    }
    void Run() {
        seed->sceneObject().SetActive(true);
        world.Step(1, 1.0f / 60.0f);
    }

    PlayfieldSeed* seed = nullptr;
};

TEST_F(PlayfieldSeedTest, PlacesCharactersAndPropsRegisteredAndCountedAsTheCreatorsDo) {
    seed->characterKinds = {static_cast<int>(TypeRagdoll::Corn)};
    seed->characterPositions = {{3, 0, 0}};
    seed->propTemplates = {"templates/props/ball.json"};
    seed->propPositions = {{-2, 0.5f, 0}};
    Run();
    ASSERT_EQ(registry->sceneObjects.size(), 2u);
    Unit* unit = registry->sceneObjects[0]->sceneObject().GetComponentInChildren<Unit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->_typeRagdoll, TypeRagdoll::Corn);
    EXPECT_EQ(unit->_sceneObjects.get(), registry);
    auto* ball = registry->sceneObjects[1]->GetComponent<ObjectController>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->_sceneObjects.get(), registry);
    // IDs follow the order of registration from 0, so the ball, registered second, has 1.
    EXPECT_EQ(registry->sceneObjects[1]->GetID(), 1);
    // The character uses the single place of the third kind, while the ball uses none.
    EXPECT_EQ(limiter->_currentValues, (std::vector<int>{2, 1, 0}));
}

TEST_F(PlayfieldSeedTest, WhatCannotBePlacedIsLoggedAndSkipped) {
    engine::LogCapture log;
    // None has the value 3, one past the last kind, and -1 lies before the first, so both ends of
    // the range are tried.
    seed->characterKinds = {static_cast<int>(TypeRagdoll::None), -1};
    seed->characterPositions = {{0, 0, 0}, {0, 0, 0}};
    // The missing file is listed first, so the crate's arrival proves that a failed entry does not
    // end the loop.
    seed->propTemplates = {"templates/props/missing.json", "templates/props/crate.json"};
    seed->propPositions = {{0, 0.5f, 0}, {2, 0.5f, 0}};
    Run();
    ASSERT_EQ(registry->sceneObjects.size(), 1u) << "the crate alone";
    EXPECT_EQ(registry->sceneObjects[0]->name(), "Crate");
    EXPECT_EQ(limiter->_currentValues, (std::vector<int>{2, 1, 1}));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_THAT(log.lines()[0], HasSubstr("character kind 3 has no template"));
    EXPECT_THAT(log.lines()[1], HasSubstr("character kind -1 has no template"));
    EXPECT_THAT(log.lines()[2], HasSubstr("templates/props/missing.json"));
}

} // namespace
} // namespace sandbox::testing
