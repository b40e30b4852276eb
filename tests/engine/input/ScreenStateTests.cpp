/*
 * Checks how ScreenState handles resolution requests and how the static Screen and Application
 * calls reach the current state. A headless state applies a new size at once, while a windowed one
 * stores it as pending and keeps reporting the old size. Invalid sizes throw and change nothing.
 */
#include "engine/input/Screen.h"
#include "engine/input/ScreenState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ScreenStateTest, SetResolutionRejectsSizesBelowOnePixelNamingTheParameter) {
    // In each row just one dimension is below 1, so the message must name that one.
    const struct {
        int width;
        int height;
        const char* parameter;
    } cases[] = {{0, 720, "width"}, {-1280, 720, "width"}, {1280, 0, "height"}, {1, -1, "height"}};
    for (const auto& c : cases) {
        ScreenState screen;
        EXPECT_THAT([&] { screen.SetResolution(c.width, c.height, false); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr(c.parameter)));
        // The request must be refused before anything is stored: nothing is pending and the
        // default width of 1280 remains.
        EXPECT_FALSE(screen.pendingResolution.has_value());
        EXPECT_EQ(screen.width, 1280);
    }
}

TEST(ScreenStateTest, HeadlessAppliesAResolutionAtOnceAWindowWaitsForTheBackend) {
    // A new ScreenState is headless by default, so no backend is needed here.
    ScreenState headless;
    headless.SetResolution(640, 480, true);
    EXPECT_EQ(headless.width, 640);
    EXPECT_EQ(headless.height, 480);
    EXPECT_TRUE(headless.fullScreen);

    ScreenState windowed;
    windowed.headless = false;
    windowed.SetResolution(640, 480, true);
    // Size and full-screen flag both keep their old values until the pending request is applied.
    EXPECT_EQ(windowed.currentResolution().width, 1280);
    EXPECT_FALSE(windowed.fullScreen);
    ASSERT_TRUE(windowed.pendingResolution.has_value());
    EXPECT_EQ(windowed.pendingResolution->width, 640);
    EXPECT_EQ(windowed.pendingResolution->height, 480);
    EXPECT_TRUE(windowed.pendingResolution->fullScreen);
}

class ScreenFacadeTest : public testing::Test {
protected:
    // Clears the pointer to the fixture's own screen before that member is destroyed.
    void TearDown() override { ScreenState::SetCurrent(nullptr); }
    ScreenState screen;
};

TEST_F(ScreenFacadeTest, ThrowsWithoutACurrentState) {
    const auto noWorld = ThrowsMessage<std::logic_error>(HasSubstr("no world is current"));
    EXPECT_THAT([] { Screen::width(); }, noWorld);
    EXPECT_THAT([] { Screen::SetResolution(800, 600, false); }, noWorld);
    EXPECT_THAT([] { Application::Quit(); }, noWorld);
    EXPECT_THAT([] { Application::targetFrameRate(); }, noWorld);
    // The platform name does not depend on a world, so it works with no current state.
    EXPECT_EQ(Application::platform(), "Linux");
}

TEST_F(ScreenFacadeTest, ReadsAndWritesTheCurrentState) {
    ScreenState::SetCurrent(&screen);
    Screen::SetResolution(800, 600, false);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::currentResolution().height, 600);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(screen.targetFrameRate, 30);
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(screen.quitRequested);
}

} // namespace
} // namespace engine
