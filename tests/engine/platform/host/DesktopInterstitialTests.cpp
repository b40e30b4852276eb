#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/host/DesktopInterstitial.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

class DesktopInterstitialTest : public ::testing::Test {
protected:
    void Show(float seconds) {
        ASSERT_TRUE(ad.Show(seconds, [this] { ++closed; }));
    }
    // Down and up each get a frame of their own. A press therefore costs 0.5 s of ad time, which
    // is why the button test shows its ad for 60 s.
    void Press(Vector2 pixel) {
        world.input().InjectMousePosition(pixel);
        world.input().InjectMouseButton(0, true);
        world.Frame(0.25f);
        world.input().InjectMouseButton(0, false);
        world.Frame(0.25f);
    }

    World world;
    DesktopInterstitial& ad = world.GetOrAddSystem<DesktopInterstitial>();
    int closed = 0;
};

TEST_F(DesktopInterstitialTest, GoesWhenItsTimeIsUpCountingFromTheFrameAfterItWasShown) {
    world.Step(2, 0.25f);
    Show(2.0f);
    world.Step(7, 0.25f);
    EXPECT_TRUE(ad.visible());
    EXPECT_FLOAT_EQ(ad.remainingSeconds(), 0.25f);
    EXPECT_EQ(closed, 0);
    world.Frame(0.25f);
    EXPECT_FALSE(ad.visible());
    EXPECT_EQ(closed, 1);
    world.Step(10, 0.25f);
    EXPECT_EQ(closed, 1) << "closing reports once";
}

TEST_F(DesktopInterstitialTest, TheCloseButtonClosesItAndAPressElsewhereDoesNot) {
    Show(60.0f);
    Press({10.0f, 10.0f});
    EXPECT_TRUE(ad.visible());
    const Rect button = ad.closeButtonRect();
    EXPECT_GE(button.xMin(), 0.0f);
    EXPECT_LE(button.yMax(), static_cast<float>(world.screen().height));
    Press(button.center());
    EXPECT_FALSE(ad.visible());
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopInterstitialTest, OneAtATimeAndTheTimeIsChecked) {
    Show(1.0f);
    // The refused callback adds 10, so running it by mistake would give 11 below instead of 1.
    EXPECT_FALSE(ad.Show(1.0f, [this] { closed += 10; }));
    world.Step(5, 0.25f);
    EXPECT_EQ(closed, 1);
    for (float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(ad.Show(bad, {}), std::invalid_argument) << bad;
    }
    EXPECT_FALSE(ad.visible());
}

TEST_F(DesktopInterstitialTest, CoversTheScreenThroughTheOverlayWhileShown) {
    auto& renderer = world.GetOrAddSystem<RenderSystem>();
    Show(1.0f);
    world.Frame(0.25f);
    const auto& quads = renderer.overlay().screenQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().corners[0].position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(quads.front().corners[2].position,
              Vector2(static_cast<float>(world.screen().width),
                      static_cast<float>(world.screen().height)));
    // With the frame above this makes 1.25 s, one frame past the ad's second.
    world.Step(4, 0.25f);
    EXPECT_TRUE(renderer.overlay().screenQuads().empty());
}

} // namespace
} // namespace engine
