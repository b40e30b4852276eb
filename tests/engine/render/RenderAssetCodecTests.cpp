/*
 * Reads and writes meshes, textures, render textures and materials through JsonCodec and checks
 * the resulting objects, the JSON written back and the error texts. Read passes a value through
 * the fixture's recording context, where a failure leaves an empty Ref and an entry in errors;
 * Write uses a context that turns references into null. The errors list builds up within a test,
 * so it is cleared before each new failing case. Asset paths resolve against a process-wide root,
 * which SetUp replaces and TearDown restores. The last two tests use Material and Texture
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AssetPaths.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Collects errors with their JSON pointers.
class RecordingReadContext : public ReadContext {
public:
    void Error(const std::string& message) override {
        // pointer() is the path of the value being read and is empty at the top level, which is
        // why some expected messages start with a colon. Recording without throwing lets the
        // reader go on.
        errors.push_back(pointer() + ": " + message);
    }
    // The assets read here hold no object references, so the callback is never called.
    void ReadReference(const nlohmann::json&, const TypeInfo*,
                       std::function<bool(Object*)>) override {}
    std::vector<std::string> errors;
};

// An array nested `depth` levels deep, as code (not the file parser) can build it.
// Built and handed on by moves only: a copy would itself walk the depth.
nlohmann::json Deep(int depth) {
    nlohmann::json value = nlohmann::json::array();
    nlohmann::json* inner = &value;
    for (int i = 1; i < depth; ++i) {
        inner->push_back(nlohmann::json::array());
        // Each array gets one element before the pointer moves into it, so no later push_back can
        // move an array that inner points to.
        inner = &inner->back();
    }
    return value;
}

nlohmann::json With(const char* outer, const char* key, nlohmann::json deep) {
    nlohmann::json properties = nlohmann::json::object();
    properties[key] = std::move(deep);
    // Mesh parameters sit beside the mesh name, as in {"size": ..., "mesh": "cube"}; other assets
    // nest them, as in {"material": {"name": ...}}.
    if (std::string(outer) == "mesh") {
        properties["mesh"] = "cube";
        return properties;
    }
    nlohmann::json description = nlohmann::json::object();
    description[outer] = std::move(properties);
    return description;
}

class NullWriteContext : public WriteContext {
public:
    nlohmann::json WriteReference(const Object*) override { return nullptr; }
};

// An assets root of our own holding one 2 x 2 PNG.
class RenderAssetCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = AssetPaths::Root();
        // Cases run in parallel processes: each gets an assets root of its own.
        root_ = std::filesystem::path(testing::TempDir()) /
                (std::string("render_assets_") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "sprites");
        Bitmap image(2, 2, Color32(10, 20, 30));
        // One odd pixel in a corner shows a flip in either direction, and its alpha of 128 shows
        // whether transparency survives.
        image.At(1, 0) = Color32(255, 0, 0, 128);
        SavePng(image, root_ / "sprites" / "crate.png");
        AssetPaths::SetRoot(root_);
    }
    void TearDown() override { AssetPaths::SetRoot(previousRoot_); }

    template <typename T> T Read(const nlohmann::json& json) {
        // Starts empty and is returned even when reading fails, so callers test both the value and
        // context.errors.
        T value{};
        JsonCodec<T>::Read(json, value, context);
        return value;
    }
    template <typename T> nlohmann::json Write(const T& value) {
        return JsonCodec<T>::Write(value, writer);
    }

    RecordingReadContext context;
    NullWriteContext writer;

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};

TEST_F(RenderAssetCodecTest, MeshFieldsReadBuiltinsAndWriteTheSameDescription) {
    const nlohmann::json json = {{"mesh", "capsule"}, {"radius", 0.5}, {"height", 2}};
    const auto mesh = Read<Ref<Mesh>>(json);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(context.errors.empty());
    // The JSON library compares numbers by value, so a height written as 2.0 equals the 2 read
    // here.
    EXPECT_EQ(Write(mesh), json);
    EXPECT_FALSE(Read<Ref<Mesh>>(nullptr));
}

TEST_F(RenderAssetCodecTest, TextureFieldsLoadPngsBottomRowFirst) {
    const auto texture = Read<Ref<Texture>>({{"asset", "sprites/crate.png"}});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    // Row 0 of the image we saved is the bottom row of the file and of the texture.
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(255, 0, 0, 128));
    EXPECT_EQ(texture, Texture::Load("sprites/crate.png")); // cached
    EXPECT_EQ(Write(texture), (nlohmann::json{{"asset", "sprites/crate.png"}}));
}

TEST_F(RenderAssetCodecTest, RenderTexturesAreSharedByName) {
    const nlohmann::json json = {{"renderTexture", "codec mirror"}, {"width", 128}, {"height", 64}};
    const auto target = Read<Ref<RenderTexture>>(json);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 128);
    // A material naming the same texture shows what the camera draws.
    const auto shown = Read<Ref<Texture>>(json);
    // Read once as a render texture and once as a plain texture, one name has to lead to the same
    // object.
    EXPECT_EQ(shown, Ref<Texture>(target));
    EXPECT_EQ(Write(target), json);
    EXPECT_TRUE(context.errors.empty());
}

TEST_F(RenderAssetCodecTest, InlineMaterialsRoundTrip) {
    const nlohmann::json json = {{"material",
                                  {{"color", {1, 0, 0, 1}},
                                   {"lit", false},
                                   {"transparent", true},
                                   {"mainTexture", {{"asset", "sprites/crate.png"}}},
                                   {"mainTextureOffset", {0.5, 0}},
                                   {"emissionColor", {0, 0, 0.5, 1}}}}};
    const auto material = Read<Ref<Material>>(json);
    ASSERT_TRUE(material) << (context.errors.empty() ? "" : context.errors.front());
    EXPECT_EQ(material->color, Color::red());
    EXPECT_FALSE(material->lit);
    EXPECT_EQ(material->mainTexture, Texture::Load("sprites/crate.png"));
    EXPECT_EQ(material->mainTextureOffset, Vector2(0.5f, 0));
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0, 0, 0.5f, 1));
    // Inline materials are cached by their description, so the round trip ends at the same object
    // and not just at an equal one.
    EXPECT_EQ(Read<Ref<Material>>(Write(material)), material);
}

TEST_F(RenderAssetCodecTest, ErrorsGoToTheContextWithTheirPlace) {
    struct Case {
        nlohmann::json json;
        std::string error;
    };
    // 1e39 is finite as a double but above the float limit of about 3.4e38, so it fails the same
    // check as -2.
    const Case meshes[] = {
        {{{"mesh", "torus"}},
         ": unknown built-in mesh 'torus' (cube, sphere, capsule, cylinder, plane, quad, "
         "humanoid)"},
        {{{"mesh", "sphere"}, {"radius", -2}}, ": radius must be a finite number > 0"},
        {{{"mesh", "sphere"}, {"radius", 1e39}}, ": radius must be a finite number > 0"},

        {"cube", ": expected a built-in mesh {\"mesh\": \"cube\", ...} or null"},
    };
    for (const Case& c : meshes) {
        context.errors.clear();
        EXPECT_FALSE(Read<Ref<Mesh>>(c.json));
        EXPECT_EQ(context.errors, std::vector<std::string>{c.error});
    }
    context.errors.clear();
    EXPECT_FALSE(Read<Ref<Texture>>({{"asset", "sprites/missing.png"}}));
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_EQ(context.errors[0].rfind("/asset: cannot read image", 0), 0u) << context.errors[0];
    context.errors.clear();
    EXPECT_FALSE(Read<Ref<Texture>>({{"asset", "../outside.png"}}));
    EXPECT_EQ(context.errors.size(), 1u);
    context.errors.clear();
    // A misspelt property fails the whole material; skipping it quietly would leave the default
    // colour in place.
    EXPECT_FALSE(Read<Ref<Material>>({{"material", {{"colour", {1, 0, 0, 1}}}}}));
    EXPECT_EQ(context.errors,
              std::vector<std::string>{"/material: unknown material property 'colour'"});
    context.errors.clear();
    EXPECT_FALSE(Read<Ref<Material>>({{"material", {{"lit", 3}}}}));
    // Two paths meet here: /material comes from the context, and /lit from the material's own
    // check inside that object.
    EXPECT_EQ(context.errors, std::vector<std::string>{"/material: /lit: expected a boolean"});
    context.errors.clear();
    // Only the outermost value may be looked at: a recursive walk, copy or dump of 50000 levels
    // could exhaust the stack.
    EXPECT_FALSE(Read<Ref<Mesh>>(With("mesh", "size", Deep(50000))));
    EXPECT_EQ(context.errors,
              std::vector<std::string>{": parameter 'size' must be a number or [x, y, z]"});
    context.errors.clear();
    EXPECT_FALSE(Read<Ref<Material>>(With("material", "name", Deep(50000))))
        << "validated before its description becomes a cache key";
    EXPECT_EQ(context.errors, std::vector<std::string>{"/material: /name: expected a string"});
}

TEST(MaterialTest, NamedPropertiesReachTheFields) {
    Material material;
    material.SetColor("_Color", Color::green());
    material.SetColor("_EmissionColor", Color::blue());
    material.SetColor("_RimColor", Color::yellow());
    Ref<Texture> texture = Texture::Create(1, 1, {Color32(1, 2, 3)});
    material.SetTexture("_MainTex", texture);
    material.SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(material.color, Color::green());
    EXPECT_EQ(material.emissionColor, Color::blue());
    // _RimColor is kept and read back by name, while a name never set reads as black.
    EXPECT_EQ(material.GetColor("_RimColor"), Color::yellow());
    EXPECT_EQ(material.GetColor("_Unknown"), Color::black());
    EXPECT_EQ(material.mainTexture, texture);
    EXPECT_EQ(material.mainTextureOffset, Vector2(0.25f, 0));
    EXPECT_THROW(material.SetTextureOffset("_BumpMap", {}), std::invalid_argument);
    Ref<Material> copy = Material::Create(&material);
    copy->color = Color::red();
    EXPECT_EQ(material.color, Color::green());
    EXPECT_EQ(copy->GetColor("_RimColor"), Color::yellow());
}

TEST(TextureTest, CreateChecksThePixelCount) {
    EXPECT_THROW(Texture::Create(2, 2, {Color32()}), std::invalid_argument);
    // An empty list is the right count for 0 x 1, so it is the zero size itself that is refused.
    EXPECT_THROW(Texture::Create(0, 1, {}), std::invalid_argument);
    Ref<Texture> checker = Texture::Checker(4, 4, 2, Color32(0, 0, 0), Color32(255, 255, 255));
    EXPECT_EQ(checker->GetPixel(0, 0), Color32(0, 0, 0));
    // Squares are 2 pixels wide: one square across changes the colour, and one diagonal step keeps
    // it.
    EXPECT_EQ(checker->GetPixel(2, 0), Color32(255, 255, 255));
    EXPECT_EQ(checker->GetPixel(2, 2), Color32(0, 0, 0));
}

} // namespace
} // namespace engine
