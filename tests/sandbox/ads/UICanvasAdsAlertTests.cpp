/*
 * Steps a headless world through the countdown alert and compares its message, label and panel
 * with what a player should see. Four frames of kDt make up one second, and the message for 0 also
 * stays up for a second, so a wait of 3 closes after 16 frames.
 */
#include "tests/sandbox/ads/AdsFixture.h"

namespace sandbox {
namespace {

using UICanvasAdsAlertTest = testing::AdsFixture;

std::string Message(int seconds) {
    return "Advertising will appear in " + std::to_string(seconds) + " seconds";
}

TEST_F(UICanvasAdsAlertTest, CountsDownAtOneSecondStepsThenCloses) {
    struct Case {
        int waitTime;
        std::vector<std::string> shown; // message at each whole second after opening, while open
    };
    const std::vector<Case> cases = {
        {3, {Message(3), Message(2), Message(1), Message(0)}},
        {0, {Message(0)}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitTime);
        world.Frame(kDt);
        alert->Open(c.waitTime);
        std::vector<std::string> shown;
        // The cap of 10 ends the loop if the alert never closes.
        while (alert->isOpen() && shown.size() < 10) {
            shown.push_back(alert->message());
            EXPECT_EQ(label->text, alert->message());
            // Three frames stay within the current second; the single frame after the check
            // completes it.
            world.Step(3, kDt);
            EXPECT_EQ(alert->message(), shown.back()) << "changes only at whole seconds";
            world.Frame(kDt);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(alert->panel->activeSelf());
    }
}

TEST_F(UICanvasAdsAlertTest, OpeningAgainRestartsTheCount) {
    alert->Open(3);
    world.Step(8, kDt);
    alert->Open(3);
    EXPECT_EQ(alert->message(), Message(3));
    // Frame 15 of the new count, but frame 23 since the first Open, whose 16 frames are long over.
    world.Step(15, kDt);
    EXPECT_TRUE(alert->isOpen()) << "the first count would have closed it by now";
    world.Frame(kDt);
    EXPECT_FALSE(alert->isOpen());
}

} // namespace
} // namespace sandbox
