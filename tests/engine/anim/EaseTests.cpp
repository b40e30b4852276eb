/*
 * Checks EaseProgress for each curve in a table at three inner points, at both ends and outside
 * the range.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float at[3]; // progress at t = 0.25, 0.5, 0.75 (closed forms, computed independently)
};

// The Out curves mirror the In ones, Out(t) = 1 - In(1 - t): OutBack at 0.25 is 1 - 0.182590 =
// 0.817410. The Back curves go below 0 or above 1 on the way, so progress itself must not be
// clamped.
const EaseCase kCases[] = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, FollowsItsCurveAndPinsTheEnds) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, without a tolerance, so that an eased value starts and lands
    // precisely on its end points.
    EXPECT_EQ(EaseProgress(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseProgress(c.ease, 0.25f), c.at[0], 1e-5f);
    EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.at[1], 1e-5f);
    EXPECT_NEAR(EaseProgress(c.ease, 0.75f), c.at[2], 1e-5f);
    EXPECT_EQ(EaseProgress(c.ease, 1.0f), 1.0f);
    // Outside [0, 1] the progress holds at the ends.
    EXPECT_EQ(EaseProgress(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseProgress(c.ease, 2.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseTest, testing::ValuesIn(kCases));

} // namespace
} // namespace engine
