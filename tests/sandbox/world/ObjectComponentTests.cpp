/*
 * Checks how ObjectComponent switches a prop between held and free. Activate and Deactivate swap
 * the body's constraints and the moving flag, and contact with a block on the settle layer changes
 * the layer of a free prop only. The fixture's helpers build the block and repeat the same drop,
 * so the held and the free case differ in nothing but the held state.
 */
#include "sandbox/world/ObjectComponent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "tests/sandbox/world/PropWorldFixture.h"

namespace sandbox::testing {
namespace {

class ObjectComponentTest : public PropWorldFixture {
protected:
    // A block on layer 4 under the drop point.
    void AddLayerFourBlock() {
        auto& block = world.scene().CreateObject("Block");
        block.SetLayer(ObjectComponent::kSettleLayer);
        // Half the height of 0.5, so the block spans y = 0 to 0.5.
        block.transform().SetPosition({0, 0.25f, 0});
        block.AddComponent<engine::BoxCollider>().size = {4, 0.5f, 4};
    }
    // Lifts the prop above the block and lets it land.
    void Drop(TestProp& prop) {
        prop.body->SetPosition({0, 2, 0});
        // Clears the speed left from an earlier drop, so that both drops start alike. The 60 steps
        // give 1.2 s to fall and touch.
        prop.body->SetVelocity({0, 0, 0});
        world.Step(60, 0.02f);
    }
};

TEST_F(ObjectComponentTest, EnablingCapturesBothConstraintSetsAndSwitchesTheReferenceOff) {
    TestProp prop = SpawnProp({0, 1, 0});
    EXPECT_EQ(prop.drag->activeContraints, kHeldConstraints);
    EXPECT_EQ(prop.drag->passiveContraints, engine::kFreezeNone);
    EXPECT_FALSE(prop.drag->referenceRB->sceneObject().activeSelf());
    EXPECT_EQ(prop.drag->GetRigidbody(), prop.body);
    EXPECT_TRUE(prop.drag->IsActive());
}

TEST_F(ObjectComponentTest, HoldingSwapsConstraintsAndPutsThePropOnTheDefaultLayer) {
    TestProp prop = SpawnProp({0, 1, 0});
    // Starts away from layer 0, so that the reset made by Activate can be seen.
    prop.root->SetLayer(4);
    prop.drag->Activate();
    EXPECT_EQ(prop.root->layer(), 0);
    EXPECT_EQ(prop.body->constraints, kHeldConstraints);
    EXPECT_TRUE(prop.drag->isMoveing);
    prop.root->SetLayer(7);
    prop.drag->Deactivate();
    EXPECT_EQ(prop.body->constraints, engine::kFreezeNone);
    EXPECT_FALSE(prop.drag->isMoveing);
    EXPECT_EQ(prop.root->layer(), 7); // release keeps the layer
}

TEST_F(ObjectComponentTest, OnlyAFreePropJoinsLayerFourOnContact) {
    AddLayerFourBlock();
    TestProp prop = SpawnProp({0, 2, 0});
    // The held drop comes first: it must touch the same block and stay on layer 0, which shows
    // that contact alone is not enough.
    prop.drag->Activate();
    Drop(prop);
    EXPECT_EQ(prop.root->layer(), 0);
    prop.drag->Deactivate();
    Drop(prop);
    EXPECT_EQ(prop.root->layer(), ObjectComponent::kSettleLayer);
}

TEST_F(ObjectComponentTest, AMissingReferenceBodyIsReportedWhenEnabled) {
    auto& object = world.scene().CreateObject("Broken");
    object.AddComponent<engine::Rigidbody>();
    // The capture has to be open before the component is added, because the message is written
    // while it is being enabled.
    engine::LogCapture log;
    object.AddComponent<ObjectComponent>();
    bool named = false;
    for (const std::string& line : log.lines()) {
        named = named || line.find("has no referenceRB") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

} // namespace
} // namespace sandbox::testing
