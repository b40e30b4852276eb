/*
 * Checks the limits on reading JSON: how deeply a document may nest, and that a scene file must be
 * a regular file of bounded size. Both tests compare the exact error text.
 */
#include "engine/assets/JsonFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/SceneFile.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Returns the error text, or "read" when nothing was thrown. Exceptions of other types pass
// through and fail the test.
std::string Problem(const std::function<void()>& read) {
    try {
        read();
    } catch (const SceneFileError& error) {
        return error.what();
    }
    return "read";
}

TEST(JsonFileTest, NestingIsCappedBeforeAnythingWalksTheDocument) {
    // As deep as the reported crash: 50,000 levels inside a material's properties.
    const std::string deep =
        R"({"material": {"name": )" + std::string(50000, '[') + std::string(50000, ']') + "}}";
    EXPECT_EQ(Problem([&] { ParseJson(deep, "deep.json"); }),
              "deep.json: nested deeper than 64 levels");
    // Exactly at the cap, 64 arrays deep, the text still parses; its outer array holds one
    // element. One more bracket pair makes 65 and is refused.
    const std::string deepest = std::string(kJsonDepthCap, '[') + std::string(kJsonDepthCap, ']');
    EXPECT_EQ(ParseJson(deepest, "ok.json").size(), 1u);
    EXPECT_EQ(Problem([&] { ParseJson("[" + deepest + "]", "over.json"); }),
              "over.json: nested deeper than 64 levels");
}

TEST(JsonFileTest, SceneFilesAreBoundedRegularFiles) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "json-file-tests";
    std::filesystem::remove_all(root);
    // This makes a directory whose name looks like a scene file, and the scenes folder with it.
    std::filesystem::create_directories(root / "scenes" / "folder.json");
    // Valid JSON follows the padding, so size alone is the ground for refusal.
    std::ofstream(root / "scenes" / "huge.json")
        << std::string(kTextFileCap + 1, ' ') << R"({"objects": []})";
    // The assets root is shared by the whole process, so it is kept here and put back at the end.
    const std::filesystem::path previous = AssetPaths::Root();
    AssetPaths::SetRoot(root);
    Scene scene;
    EXPECT_EQ(Problem([&] { SceneFile::Load(scene, "scenes/folder.json"); }),
              "scenes/folder.json: not a regular file");
    EXPECT_EQ(Problem([&] { SceneFile::Load(scene, "scenes/huge.json"); }),
              "scenes/huge.json: larger than the cap of 16777216 bytes");
    // The device exists and can be opened but has no end, so its kind has to be checked before
    // reading.
    EXPECT_EQ(Problem([&] { SceneFile::Load(scene, "/dev/zero", true); }),
              "/dev/zero: not a regular file");
    AssetPaths::SetRoot(previous);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine
