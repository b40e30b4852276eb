// The character creator's placing: a release always ends it, also after the
// held character was destroyed, so finger dragging comes back.

#include <gtest/gtest.h>

#include "sandbox/world/Unit.h"
#include "tests/sandbox/world/SpawnFixture.h"

namespace sandbox::testing {
namespace {

using RagdollCreatorTest = SpawnFixture;

TEST_F(RagdollCreatorTest, AReleaseAfterTheHeldCharacterWasDestroyedRestoresDragging) {
    Down(ScreenOf(FreeSpot()));
    ragdollCreator->InstantiateInPosition({1, 1, 7}, TypeRagdoll::Pilkin);
    world.Step(1, kDt);
    ASSERT_FALSE(drag->isActive);
    world.scene().Destroy(ragdollCreator->currentUnit->sceneObject());
    world.Step(1, kDt);

    Up();
    EXPECT_TRUE(drag->isActive);
    EXPECT_FALSE(ragdollCreator->currentUnit);
}

TEST_F(RagdollCreatorTest, AKindWithoutATemplateIsAConfigurationError) {
    ragdollCreator->ragdollController.resize(1);
    EXPECT_THROW(ragdollCreator->InstantiateInPosition({}, TypeRagdoll::Corn), std::out_of_range);
    EXPECT_TRUE(registry->sceneObjects.empty());
}

} // namespace
} // namespace sandbox::testing
