/*
 * Feeds hand-made collision records to a CollisionMaterialController and checks which of its
 * name-keyed events fire. Make builds a controller with three entries whose listeners append their
 * own index to events; Touch builds a box with a given material and a record that points at it.
 * The tests pass those records to UpdateMaterial and compare the collected indices.
 */
#include "toolkit/object/CollisionMaterialController.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/toolkit/object/ToolkitWorldFixture.h"

namespace toolkit {
namespace {

using CollisionData = ObjectCollisionPhysics::CollisionData;

// Entries Wood, Metal and a second Wood; touches of boxes with given materials.
class CollisionMaterialControllerTest : public testing::ToolkitWorldFixture {
protected:
    CollisionMaterialController& Make(bool everyCollision) {
        auto& object = scene().CreateObject("Shoe");
        // Stays inactive while the flag and entries are filled in, so that activation already
        // finds all three names, the repeated one included.
        object.SetActive(false);
        auto& controller = object.AddComponent<CollisionMaterialController>();
        controller.InvokeEveryCollision = everyCollision;
        controller.MaterialEvents.resize(3);
        static constexpr const char* names[] = {"Wood", "Metal", "Wood"};
        for (std::size_t i = 0; i < 3; ++i) {
            controller.MaterialEvents[i].name = names[i];
            controller.MaterialEvents[i].OnCollide.AddListener(
                [this, i] { events.push_back(std::to_string(i)); });
        }
        object.SetActive(true);
        return controller;
    }
    engine::Ref<CollisionData> Touch(const std::string& material) {
        auto& box = AddStaticBox("Surface", engine::Vector3(0, 5, 0));
        box.GetComponent<engine::BoxCollider>()->material = material;
        // Held through unique_ptr so that the record keeps its address when the vector grows; the
        // returned Ref points at it.
        records.push_back(std::make_unique<CollisionData>());
        records.back()->OtherCollider =
            engine::Ref<engine::Collider>(box.GetComponent<engine::Collider>());
        return engine::Ref<CollisionData>(*records.back());
    }

    std::vector<std::string> events;
    std::vector<std::unique_ptr<CollisionData>> records;
};

TEST_F(CollisionMaterialControllerTest, ReactsOncePerNewMaterialWithTheInstanceSuffixCut) {
    engine::LogCapture log;
    auto& controller = Make(false);
    EXPECT_TRUE(log.Contains("CollisionMaterialController on \"Shoe\": entry 2 repeats the name "
                             "\"Wood\" and is skipped"));
    // With the suffix cut this is Wood and fires entry 0, so the plain Wood after it is no change.
    // Stone has no entry, and Metal fires entry 1.
    controller.UpdateMaterial(Touch("Wood (Instance)"));
    controller.UpdateMaterial(Touch("Wood"));
    controller.UpdateMaterial(Touch("Stone"));
    controller.UpdateMaterial(Touch("Metal"));
    controller.UpdateMaterial(Touch("")); // the default material: nothing
    controller.UpdateMaterial(engine::Ref<CollisionData>());
    EXPECT_EQ(events, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(controller.Material(), "Metal");
}

TEST_F(CollisionMaterialControllerTest, EveryCollisionReactsWhenAsked) {
    auto& controller = Make(true);
    controller.UpdateMaterial(Touch("Wood"));
    controller.UpdateMaterial(Touch("Wood"));
    EXPECT_EQ(events, (std::vector<std::string>{"0", "0"}));
}

} // namespace
} // namespace toolkit
