// The course's dismemberment end to end: the pendulum sword cuts a dummy's forearm, the
// player's Fire key throws a cannon ball that cuts another dummy's leg; the dump lists both cuts
// in order and the meshes each fragment owns.

#include <gtest/gtest.h>

#include "tests/apps/AppRunFixture.h"

namespace {

using nlohmann::json;

// Both lookups throw std::out_of_range when nothing matches, so a wrong path or fragment name
// fails the test with that name in the message and is not mistaken for an empty result.
class DismembermentCourseTest : public app_testing::AppRunFixture {
protected:
    DismembermentCourseTest() : AppRunFixture(TOOLKIT_DEMO_BINARY) {}

    // The result refers into the dump, so the dump has to outlive it; the tests keep theirs in
    // named variables for that reason.
    static const json& Visual(const json& dump, const std::string& path) {
        for (const json& visual : dump.at("dismemberment").at("visuals")) {
            if (visual.at("path") == path) {
                return visual;
            }
        }
        throw std::out_of_range("no visual " + path);
    }
    // Returns a copy. An empty array means that the fragment is listed but owns no mesh, which
    // differs from an unlisted fragment, for which this throws.
    static json Meshes(const json& visual, const std::string& fragment) {
        for (const json& entry : visual.at("fragments")) {
            if (entry.at("name") == fragment) {
                return entry.at("meshes");
            }
        }
        throw std::out_of_range("no fragment " + fragment);
    }
};

TEST_F(DismembermentCourseTest, TheSwordCutsAForearmAndABallALegInOrder) {
    const std::string dummy1 = "DismembermentCourse/Dummy1/TrainingDummy";
    const std::string dummy2 = "DismembermentCourse/Dummy2/TrainingDummy";
    const json events = {
        {{"frame", 60}, {"dump", File("before.json").string()}},
        // Late enough that the sword's cut, whose splits run on workers, is long done.
        {{"frame", 300}, {"key", "f"}},
    };
    // At 0.02 s a frame the first dump is taken at about 1.2 s, the key goes down at 6 s and the
    // run ends at 10 s, which leaves the ball 200 frames to fly and its cut to finish.
    const app_testing::RunResult result = Run(events, 500, 0.02f);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    const json before = Read(File("before.json"));
    EXPECT_TRUE(before.at("dismemberment").at("cuts").empty()) << "the sword is still held";
    EXPECT_FALSE(Visual(before, dummy1).at("isInitialized"));

    const json& cuts = result.dump.at("dismemberment").at("cuts");
    // Fatal, because the lines below index both entries and an index past the end of a const json
    // array is undefined.
    ASSERT_EQ(cuts.size(), 2u) << cuts.dump();
    EXPECT_EQ(cuts[0].at("visual"), dummy1);
    EXPECT_EQ(cuts[0].at("fragment"), "Forearm_R");
    EXPECT_EQ(cuts[1].at("visual"), dummy2);
    EXPECT_EQ(cuts[1].at("fragment"), "UpperLeg_L");
    // The frame bounds tie the cuts to their causes: the first happens before any key is pressed,
    // the second strictly after the press.
    EXPECT_LT(cuts[0].at("frame").get<int>(), 300);
    EXPECT_GT(cuts[1].at("frame").get<int>(), 300);

    const json& cutArm = Visual(result.dump, dummy1);
    EXPECT_EQ(cutArm.at("queueLength"), 0);
    EXPECT_EQ(cutArm.at("completed"), json::array({"Forearm_R"}));
    EXPECT_EQ(Meshes(cutArm, "ROOT"), json::array({dummy1 + "/Body"}));
    EXPECT_EQ(Meshes(cutArm, "Forearm_R"),
              json::array({"DismembermentCourse/Dummy1/Forearm_R/Body"}))
        << "the forearm left the skeleton with its own piece of the body mesh";
    // The hand still has an entry, with no mesh left in it; had it been dropped from the list,
    // Meshes would throw here.
    EXPECT_EQ(Meshes(cutArm, "Hand_R"), json::array()) << "the hand went with the forearm";

    const json& cutLeg = Visual(result.dump, dummy2);
    EXPECT_EQ(cutLeg.at("completed"), json::array({"UpperLeg_L"}));
    EXPECT_EQ(Meshes(cutLeg, "UpperLeg_L"),
              json::array({"DismembermentCourse/Dummy2/UpperLeg_L/Body"}));
    // The dummy that nothing hits is the control: it stays uninitialized to the end of the run, as
    // Dummy1 was before its cut.
    EXPECT_FALSE(
        Visual(result.dump, "DismembermentCourse/Dummy0/TrainingDummy").at("isInitialized"));
}

} // namespace
