/*
 * Runs the colour component inside a real world and reads its effect back from the renderer beside
 * it. The fixture registers the toolkit types, then a test builds an object, sets the component's
 * fields directly and advances the world before checking. One case uses a mesh renderer with two
 * shared materials, the other a line renderer, which is coloured by another route.
 */
#include "toolkit/object/ObjectColorVisual.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

class ObjectColorVisualTest : public ::testing::Test {
protected:
    ObjectColorVisualTest() { RegisterToolkitTypes(); }

    engine::World world;
    engine::Ref<engine::Material> first = engine::Material::Create();
    engine::Ref<engine::Material> second = engine::Material::Create();
};

TEST_F(ObjectColorVisualTest, ColoursTheOwnCopyOfItsSlot) {
    auto& object = world.scene().CreateObject("Lamp");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.materials = {first, second};
    auto& visual = object.AddComponent<ObjectColorVisual>();
    visual.MaterialSlot = 1;
    visual.AlbedoColor = engine::Color::red();
    visual.EmissionColor = engine::Color(1, 0.5f, 0, 1);
    visual.EmissionPower = 0.5f;
    world.Frame(0.02f);
    EXPECT_EQ(renderer.MaterialFor(1).color, engine::Color::red());
    // The emission is the colour times the power, alpha included: (1, 0.5, 0, 1) * 0.5 = (0.5,
    // 0.25, 0, 0.5).
    EXPECT_EQ(renderer.MaterialFor(1).emissionColor, engine::Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(second->color, engine::Color::white()) << "the shared material stays";
    // Slot 0 was not selected, so it must still hand out the shared material itself; the
    // comparison is by address.
    EXPECT_EQ(&renderer.MaterialFor(0), first.get());

    engine::LogCapture log;
    visual.MaterialSlot = 2;
    world.Step(3, 0.02f);
    // The slot stays out of range for three steps, yet one message is expected, so the report must
    // not repeat with every step.
    EXPECT_EQ(log.Count("ObjectColorVisual on \"Lamp\": MaterialSlot: slot 2 is outside the 2 "
                        "materials of \"Lamp\""),
              1u);
}

TEST_F(ObjectColorVisualTest, ALineRendererTakesOnlyTheAlbedo) {
    auto& object = world.scene().CreateObject("Beam");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.materials = {first};
    auto& visual = object.AddComponent<ObjectColorVisual>();
    visual.AlbedoColor = engine::Color::green();
    visual.EmissionPower = 1.0f;
    // Far outside the single material, yet the line must still be coloured.
    visual.MaterialSlot = 9;
    world.Frame(0.02f);
    EXPECT_EQ(line.startColor, engine::Color::green());
    EXPECT_EQ(line.endColor, engine::Color::green());
    // The albedo goes to the two ends of the line, so the material keeps its default colours.
    EXPECT_EQ(line.MaterialFor(0).emissionColor, engine::Color::black());
    EXPECT_EQ(line.MaterialFor(0).color, engine::Color::white());
}

} // namespace
} // namespace toolkit
