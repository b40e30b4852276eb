// The prop creator's placing ends on every release, also for a prop destroyed
// while the finger was down.

#include <gtest/gtest.h>

#include "sandbox/world/ObjectController.h"
#include "tests/sandbox/world/SpawnFixture.h"

namespace sandbox::testing {
namespace {

using ObjectCreatorTest = SpawnFixture;

TEST_F(ObjectCreatorTest, AReleaseAfterTheHeldPropWasDestroyedEndsThePlacement) {
    Down(ScreenOf(FreeSpot()));
    objectCreator->InstantiateInPosition({1, 1, 7}, 0);
    world.scene().Destroy(objectCreator->currenObject->sceneObject());
    world.Step(1, kDt);

    Up();
    EXPECT_FALSE(objectCreator->currenObject);
    EXPECT_FALSE(objectCreator->currenObject.IsDestroyed());
}

TEST_F(ObjectCreatorTest, ANumberWithoutATemplateIsAConfigurationError) {
    EXPECT_THROW(objectCreator->InstantiateInPosition({}, 2), std::out_of_range);
    EXPECT_THROW(objectCreator->InstantiateInPosition({}, -1), std::out_of_range);
}

} // namespace
} // namespace sandbox::testing
