/*
 * Writes a small template to a temporary folder, loads it and spawns it under an object standing
 * away from the origin. The copies must become children of the spawner, with the template's
 * position read relative to it.
 */
#include "toolkit/object/ObjectSpawnController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/runtime/World.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit {
namespace {

// A template whose root stands 1 m up; spawned under a spawner at x = 5.
TEST(ObjectSpawnControllerTest, CopiesATemplateUnderItselfWithItsPoseTakenAsLocal) {
    RegisterToolkitTypes();
    const auto root = std::filesystem::temp_directory_path() / "spawn-controller-tests";
    std::filesystem::create_directories(root / "templates");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(root / "templates" / "ball.json")
        << R"({"objects": [{"id": "1", "name": "Ball", "transform": {"position": [0, 1, 0]}}]})";
    const auto previous = engine::AssetPaths::Root();
    // The root is shared static state, so it is switched for this one load and then put back.
    engine::AssetPaths::SetRoot(root);
    const engine::Ref<engine::Template> ball = engine::Template::Load("templates/ball.json");
    engine::AssetPaths::SetRoot(previous);

    engine::World world;
    auto& spawner = world.scene().CreateObject("Spawner");
    spawner.transform().SetPosition({5, 0, 0});
    auto& controller = spawner.AddComponent<ObjectSpawnController>();
    controller.Instantiate(ball);
    controller.Instantiate(ball);
    // An empty template adds no child, so the count stays at 2.
    controller.Instantiate(engine::Ref<engine::Template>());
    ASSERT_EQ(spawner.transform().childCount(), 2);
    // (5, 0, 0) + (0, 1, 0) gives (5, 1, 0); read as a world position, the template would stand at
    // (0, 1, 0).
    EXPECT_EQ(spawner.transform().GetChild(1)->position(), engine::Vector3(5, 1, 0));
}

} // namespace
} // namespace toolkit
