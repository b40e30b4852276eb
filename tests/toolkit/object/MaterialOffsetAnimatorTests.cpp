/*
 * Runs a MaterialOffsetAnimator in frames of 0.1 s and reads back the texture offset it leaves on
 * the renderer. Add puts renderer and animator on an inactive object, sets frame count and axis,
 * then activates it; offset() looks at the material the renderer uses for slot 0, not at the
 * shared asset.
 */
#include "toolkit/object/MaterialOffsetAnimator.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

class MaterialOffsetAnimatorTest : public ::testing::Test {
protected:
    MaterialOffsetAnimatorTest() { RegisterToolkitTypes(); }

    MaterialOffsetAnimator& Add(int frames, MaterialOffsetAnimator::OffsetAxis axis) {
        auto& object = world.scene().CreateObject("Strip");
        object.SetActive(false);
        renderer = &object.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        auto& strip = object.AddComponent<MaterialOffsetAnimator>();
        strip.Frames = frames;
        strip.Axis = axis;
        object.SetActive(true);
        return strip;
    }
    engine::Vector2 offset() const { return renderer->MaterialFor(0).mainTextureOffset; }

    engine::World world;
    engine::Ref<engine::Material> shared = engine::Material::Create();
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MaterialOffsetAnimatorTest, StepsThroughTheStripInRealTimeAlsoWhenTimeStands) {
    Add(5, MaterialOffsetAnimator::OffsetAxis::Y);
    // A stopped time scale shows that the animation does not depend on scaled time.
    world.time().timeScale = 0.0f;
    std::vector<float> seen{offset().y};
    for (int i = 0; i < 5; ++i) {
        world.Frame(0.1f);
        seen.push_back(offset().y);
        EXPECT_FLOAT_EQ(offset().x, 0.0f);
    }
    // Five frames give steps of 1/5 = 0.2, and the fifth step wraps from 0.8 to 0 instead of
    // reaching 1.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.0f}));
    EXPECT_EQ(shared->mainTextureOffset, engine::Vector2(0, 0)) << "the own copy moves";
}

TEST_F(MaterialOffsetAnimatorTest, DisablingKeepsTheFrameAndEnablingResumes) {
    auto& strip = Add(4, MaterialOffsetAnimator::OffsetAxis::X);
    // Four frames make a step 0.25, so two steps give 0.5. The disabled frames add nothing, and
    // the first one after enabling gives 0.75.
    world.Step(2, 0.1f);
    EXPECT_FLOAT_EQ(offset().x, 0.5f);
    strip.SetEnabled(false);
    world.Step(5, 0.1f);
    EXPECT_FLOAT_EQ(offset().x, 0.5f);
    strip.SetEnabled(true);
    EXPECT_FLOAT_EQ(offset().x, 0.5f);
    world.Frame(0.1f);
    EXPECT_FLOAT_EQ(offset().x, 0.75f);
}

TEST_F(MaterialOffsetAnimatorTest, NoFramesKeepTheOffsetAtZero) {
    auto& strip = Add(0, MaterialOffsetAnimator::OffsetAxis::Y);
    // Both divisors are zero here, and the offset must still be exactly zero.
    strip.Framerate = 0.0f;
    world.Step(5, 0.1f);
    EXPECT_EQ(offset(), engine::Vector2(0, 0));
}

} // namespace
} // namespace toolkit
