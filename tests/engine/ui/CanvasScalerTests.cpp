/*
 * Feeds a table of settings and screen sizes to CanvasScaler and compares the factor it computes,
 * then checks that settings of zero are refused.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/runtime/World.h"

namespace engine {
namespace {

struct ScaleCase {
    CanvasScaler::ScaleMode mode;
    float scaleFactor;
    Vector2 reference;
    // Weight between the two ratios of screen to reference: 0 takes the width's, 1 the height's.
    float match;
    Vector2 screen;
    float expected;
};

class CanvasScalerTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTest, ScaleFactor) {
    const ScaleCase& c = GetParam();
    World world;
    auto& scaler = world.scene().CreateObject("Canvas").AddComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    scaler.scaleFactor = c.scaleFactor;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-5f);
}

using Mode = CanvasScaler::ScaleMode;
// A match of 0.5 gives the geometric mean of the two ratios. For 540 x 1920 they are 0.5 and 1, so
// the result is the root of 0.5, about 0.7071. For 1920 x 1080 they are 16/9 and 9/16, which
// cancel to 1. The constant mode returns its own factor whatever the screen.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasScalerTest,
    testing::Values(
        ScaleCase{Mode::ConstantPixelSize, 1.5f, {}, 0, {400, 300}, 1.5f},
        ScaleCase{Mode::ScaleWithScreenSize, 1, {1080, 1920}, 0, {540, 960}, 0.5f},
        ScaleCase{Mode::ScaleWithScreenSize, 1, {1080, 1920}, 0, {720, 1280}, 2.0f / 3.0f},
        // Width halves, height stays: the match blends 0.5 and 1 in log space.
        ScaleCase{Mode::ScaleWithScreenSize, 1, {1080, 1920}, 0, {540, 1920}, 0.5f},
        ScaleCase{Mode::ScaleWithScreenSize, 1, {1080, 1920}, 1, {540, 1920}, 1.0f},
        ScaleCase{Mode::ScaleWithScreenSize, 1, {1080, 1920}, 0.5f, {540, 1920}, 0.70710678f},
        ScaleCase{Mode::ScaleWithScreenSize, 1, {1080, 1920}, 0.5f, {1920, 1080}, 1.0f}));

// The settings are plain fields that accept any number, so a bad one shows up as an exception from
// ComputeScaleFactor and not at the assignment.
TEST(CanvasScalerErrors, RejectsNonPositiveSettings) {
    World world;
    auto& scaler = world.scene().CreateObject("Canvas").AddComponent<CanvasScaler>();
    scaler.scaleFactor = 0.0f;
    EXPECT_THROW(scaler.ComputeScaleFactor({800, 600}), std::invalid_argument);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = Vector2(0, 600);
    EXPECT_THROW(scaler.ComputeScaleFactor({800, 600}), std::invalid_argument);
}

} // namespace
} // namespace engine
