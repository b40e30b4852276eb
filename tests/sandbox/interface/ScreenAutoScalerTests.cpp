#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "sandbox/interface/ScreenAutoScaler.h"

namespace sandbox::UI {
namespace {

struct ScreenCase {
    int width, height;
    float dpi;
    int expectedWidth, expectedHeight; // the resolution afterwards
    float expectedScale;
};

class ScreenAutoScalerTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { ScreenAutoScaler::ForgetScreenSize(); }
    void TearDown() override { ScreenAutoScaler::ForgetScreenSize(); }

    ScreenAutoScaler& Scaler(bool enable = true) {
        auto& canvas = world.scene().CreateObject("Canvas");
        canvas.SetActive(false);
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        auto& autoScaler = canvas.AddComponent<ScreenAutoScaler>();
        autoScaler.canvasScaler = &scaler;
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
    EXPECT_EQ(ScreenAutoScaler::Width(), static_cast<float>(c.width)) << "kept from before";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAutoScalerTest,
                         ::testing::Values(ScreenCase{1080, 1920, 350, 1080, 1920, 1.0f},
                                           ScreenCase{1080, 1920, 300, 1080, 1920, 1.0f},
                                           ScreenCase{2160, 3840, 700, 1080, 1920, 1.0f},
                                           ScreenCase{1440, 3200, 560, 900, 2000, 900.0f / 1080.0f},
                                           ScreenCase{1920, 1080, 300, 1920, 1080,
                                                      1080.0f / 1920.0f},
                                           ScreenCase{1280, 720, 96, 1280, 720, 720.0f / 1920.0f}));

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

} // namespace
} // namespace sandbox::UI
