/*
 * Checks that the controller applies its frame rate cap when it becomes active, 30 unless set
 * otherwise.
 */
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/runtime/World.h"
#include "toolkit/object/ApplicationFramerateController.h"

namespace toolkit {
namespace {

TEST(ApplicationFramerateControllerTest, CreationCapsTheFrameRate) {
    engine::World world;
    world.scene().CreateObject("Default").AddComponent<ApplicationFramerateController>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    auto& object = world.scene().CreateObject("Fast");
    // Kept inactive while the cap is set, so that activation applies 60 and not the default.
    object.SetActive(false);
    object.AddComponent<ApplicationFramerateController>().MaxFPS = 60;
    object.SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

} // namespace
} // namespace toolkit
