/*
 * Checks that a constrained rectangle copies anchors, size, anchored position and rotation from
 * its source when the world steps. Source and follower are siblings under one canvas, so both have
 * the same parent rectangle. The test steps once without a source and once with it, to tell a real
 * copy from values that matched already.
 */
#include "toolkit/character/ConstraintRectUI.h"

#include "engine/ui/Canvas.h"
#include "tests/toolkit/character/CharacterFixture.h"

namespace toolkit {
namespace {

TEST(ConstraintRectUITest, FollowsItsSourceEachFrameWhileOneIsSet) {
    RegisterToolkitTypes();
    engine::World world;
    engine::SceneObject& canvas = world.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& source = world.scene()
                       .CreateObject("Source", &canvas.transform())
                       .AddComponent<engine::RectTransform>();
    engine::SceneObject& followerObject =
        world.scene().CreateObject("Follower", &canvas.transform());
    auto& follower = followerObject.AddComponent<engine::RectTransform>();
    auto& constraint = followerObject.AddComponent<ConstraintRectUI>();
    // The test assigns no target: the constraint takes the RectTransform on its own object, which
    // was added before it.
    EXPECT_EQ(constraint.target().get(), &follower);
    source.anchorMin = {0.1f, 0.2f};
    source.anchorMax = {0.3f, 0.4f};
    source.sizeDelta = {12, 34};
    source.SetAnchoredPosition3D({5, 6, 7});
    source.transform().SetLocalEulerAngles({0, 0, 30});
    world.Step(1, testing::kDt);
    EXPECT_NE(follower.anchorMin, source.anchorMin) << "no source yet";
    // Setting the source is enough; the copy arrives with the next step, with no call on the
    // constraint.
    constraint.Source = &source;
    world.Step(1, testing::kDt);
    EXPECT_EQ(follower.anchorMin, engine::Vector2(0.1f, 0.2f));
    EXPECT_EQ(follower.anchorMax, engine::Vector2(0.3f, 0.4f));
    EXPECT_EQ(follower.sizeDelta, engine::Vector2(12, 34));
    EXPECT_EQ(follower.anchoredPosition3D(), engine::Vector3(5, 6, 7));
    EXPECT_NEAR(follower.transform().localEulerAngles().z, 30.0f, 1e-4f);
}

} // namespace
} // namespace toolkit
