/*
 * Checks how a screen's size and pixel density turn into a resolution and a UI scale. Where the
 * size matters, a test sets the world's screen first, then lets the fixture build a canvas, runs a
 * frame and reads the canvas scaler back. The remembered screen size is static and outlives a
 * world, so the fixture clears it before and after each test. A second, parameterised fixture
 * feeds bad reference sizes to the scene loader and expects an error naming the field and an empty
 * scene.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "sandbox/RegisterSandboxTypes.h"
#include "sandbox/interface/ScreenAutoScaler.h"

namespace sandbox::UI {
namespace {

struct ScreenCase {
    int width, height;
    float dpi;
    int expectedWidth, expectedHeight; // the resolution afterwards
    float expectedScale;
};

// Serves both TEST_P and TEST_F. Only the TEST_P body may call GetParam(), since a TEST_F has no
// parameter to return.
class ScreenAutoScalerTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { ScreenAutoScaler::ForgetScreenSize(); }
    void TearDown() override { ScreenAutoScaler::ForgetScreenSize(); }

    // `linked`: the scaler's reference is set; otherwise it is left empty.
    ScreenAutoScaler& Scaler(bool enable = true, bool withCanvasScaler = true, bool linked = true) {
        auto& canvas = world.scene().CreateObject("Canvas");
        // Kept inactive while it is put together, so the component wakes with its reference and
        // `enable` already set.
        canvas.SetActive(false);
        auto& autoScaler = canvas.AddComponent<ScreenAutoScaler>();
        if (withCanvasScaler) {
            auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
            scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            autoScaler.canvasScaler = linked ? &scaler : nullptr;
        }
        autoScaler.enable = enable;
        canvas.SetActive(true);
        return autoScaler;
    }
    engine::World world;
};

TEST_P(ScreenAutoScalerTest, FitsTheReferenceLayoutAndLimitsTheDensity) {
    const ScreenCase& c = GetParam();
    world.screen().width = c.width;
    world.screen().height = c.height;
    world.screen().dpi = c.dpi;
    ScreenAutoScaler& scaler = Scaler();
    world.Frame(0.02f);
    EXPECT_EQ(world.screen().width, c.expectedWidth);
    EXPECT_EQ(world.screen().height, c.expectedHeight);
    EXPECT_FLOAT_EQ(scaler.canvasScaler->scaleFactor, c.expectedScale);
    EXPECT_EQ(scaler.canvasScaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    // Width() still gives the original width after the resolution was lowered: 2160 in the third
    // case, where the screen itself now says 1080.
    EXPECT_EQ(ScreenAutoScaler::Width(), static_cast<float>(c.width)) << "kept from before";
}

// The expected sizes fit a density cap of 350: at 560 dpi the factor is 350 / 560 = 0.625, so 1440
// x 3200 becomes 900 x 2000. The scale is the smaller of width / 1080 and height / 1920, here 900
// / 1080 = 0.83 against 2000 / 1920 = 1.04. Landscape screens are therefore bound by their height.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenAutoScalerTest,
                         ::testing::Values(ScreenCase{1080, 1920, 350, 1080, 1920, 1.0f},
                                           ScreenCase{1080, 1920, 300, 1080, 1920, 1.0f},
                                           ScreenCase{2160, 3840, 700, 1080, 1920, 1.0f},
                                           ScreenCase{1440, 3200, 560, 900, 2000, 900.0f / 1080.0f},
                                           ScreenCase{1920, 1080, 300, 1920, 1080,
                                                      1080.0f / 1920.0f},
                                           ScreenCase{1280, 720, 96, 1280, 720, 720.0f / 1920.0f}));

// Uses the 700 dpi screen that an enabled scaler halves, so an unchanged width can only come from
// the switch.
TEST_F(ScreenAutoScalerTest, DisabledChangesNothing) {
    world.screen().width = 2160;
    world.screen().height = 3840;
    world.screen().dpi = 700;
    ScreenAutoScaler& scaler = Scaler(false);
    world.Frame(0.02f);
    EXPECT_EQ(world.screen().width, 2160);
    EXPECT_EQ(scaler.canvasScaler->scaleFactor, 1.0f);
    EXPECT_EQ(scaler.canvasScaler->uiScaleMode,
              engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

TEST_F(ScreenAutoScalerTest, AnUnsetReferenceDrivesTheScalerOnTheSameObject) {
    world.screen().width = 1920;
    world.screen().height = 1080;
    ScreenAutoScaler& scaler = Scaler(true, true, false);
    world.Frame(0.02f);
    // Must be an ASSERT, because the lines below dereference the reference that the component had
    // to fill in itself.
    ASSERT_TRUE(scaler.canvasScaler);
    EXPECT_EQ(scaler.canvasScaler.get(), scaler.GetComponent<engine::CanvasScaler>());
    EXPECT_FLOAT_EQ(scaler.canvasScaler->scaleFactor, 1080.0f / 1920.0f);
}

TEST_F(ScreenAutoScalerTest, WithoutAnyScalerItLogsAFailureAndGoesOn) {
    // Capturing starts before the canvas is activated, so a message logged on waking counts as
    // well as one from a frame.
    engine::LogCapture log;
    Scaler(true, false);
    world.Frame(0.02f);
    // A second frame shows that the failure does not stop later updates.
    world.Frame(0.02f);
    EXPECT_TRUE(log.Contains(
        "UI.ScreenAutoScaler on \"Canvas\": no canvasScaler and no CanvasScaler on its object"));
}

TEST_F(ScreenAutoScalerTest, AScreenWithoutPixelsKeepsTheScale) {
    world.screen().width = 0;
    world.screen().height = 0;
    ScreenAutoScaler& scaler = Scaler();
    world.Frame(0.02f);
    EXPECT_EQ(scaler.canvasScaler->scaleFactor, 1.0f);
    // The mode still switches although no scale could be worked out; only the factor stays at 1.
    EXPECT_EQ(scaler.canvasScaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ConstantPixelSize);
}

class ScreenAutoScalerFileTest : public ::testing::TestWithParam<nlohmann::json> {};

TEST_P(ScreenAutoScalerFileTest, AReferenceSizeOfZeroOrLessFailsTheLoadNamingTheField) {
    engine::RegisterUiTypes();
    RegisterSandboxTypes();
    // In nlohmann's brace syntax a list made up only of pairs that start with a string becomes an
    // object; other lists become arrays. The extra brace level around the single object is what
    // makes "objects" an array.
    const nlohmann::json document = {
        {"objects",
         {{{"id", "1"},
           {"name", "Canvas"},
           {"components",
            {{{"type", "CanvasScaler"}},
             {{"type", "UI.ScreenAutoScaler"}, {"defaultResolution", GetParam()}}}}}}}};
    engine::World world;
    try {
        engine::SceneFile::Build(world.scene(), document, "bad.json");
        ADD_FAILURE() << "loaded";
    } catch (const engine::SceneFileError& error) {
        const std::string message = error.what();
        // The path ends in components/1 because the CanvasScaler is component 0.
        EXPECT_NE(message.find("bad.json: /objects/0/components/1/defaultResolution: "
                               "defaultResolution must be > 0 on both axes"),
                  std::string::npos)
            << message;
    }
    EXPECT_TRUE(world.scene().roots().empty()) << "nothing is loaded";
}

// Covers zero on the first axis, a negative on the second, and both axes bad at once.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenAutoScalerFileTest,
                         ::testing::Values(nlohmann::json::array({0, 1920}),
                                           nlohmann::json::array({1080, -1}),
                                           nlohmann::json::array({0, 0})));

} // namespace
} // namespace sandbox::UI
