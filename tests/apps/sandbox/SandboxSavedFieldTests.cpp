// Saved fields end to end: the menu's Save and Load with their slots in the
// user's data folder, --save and --load, and files that are refused.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace {

using namespace sandbox_app_testing;

// Builds a field with scripted taps, saves it through a menu slot or the --save flag, loads it in
// a later run of the sandbox and compares the state dumps of the two runs. The runs hand each
// other nothing but files, so what the second dump shows of the first field came through the saved
// one. The fixture points XDG_DATA_HOME at a folder of the test before the first run, which is how
// a slot written by one run is found by the next. Refused files are judged by the message, the log
// and a field that stays as it was.
constexpr float kWallX = 16.0f;

class SandboxSavedFieldTest : public SandboxAppTest {
protected:
    void SetUp() override {
        SandboxAppTest::SetUp();
        const char* data = std::getenv("XDG_DATA_HOME");
        // The value is copied before setenv runs, which may invalidate the pointer that getenv
        // returned. An empty optional stands for a variable that was not set, which is not the
        // same as one set to an empty string.
        previousData_ = data ? std::optional<std::string>(data) : std::nullopt;
        ::setenv("XDG_DATA_HOME", File("data").c_str(), 1);
    }
    void TearDown() override {
        // A variable that was unset must be removed again: an empty value would still leave it in
        // the environment of later tests in this process.
        previousData_ ? ::setenv("XDG_DATA_HOME", previousData_->c_str(), 1)
                      : ::unsetenv("XDG_DATA_HOME");
        SandboxAppTest::TearDown();
    }

    // Slot numbers count from 1, like the Slot_1 button, while the dump's slots array counts from
    // 0: Slot(2) is data/sandbox/slot-2.json and appears as slots[1].
    std::filesystem::path Slot(int number) const {
        return File("data") / "sandbox" / ("slot-" + std::to_string(number) + ".json");
    }

    // Two live characters, a frozen barrel and a broken wall (the menu covers
    // the field left of x = 5).
    static Script BuiltField() {
        Script script;
        // The order of the spawns matters, since the tests index the registry by it: the
        // characters are 0 and 1, the barrel is 2 and the wall 3.
        script.Spawn("Card_Pilkin", 6.0f).Spawn("Card_Apple", 9.0f).Tap("Toggle_Objects");
        script.Spawn("Card_Object_1", 12.5f).Wait(20);
        script.Call("Barrel", "ObjectController.OnFreeze").Tap("Toggle_Weapons");
        script.Spawn("Card_Weapon_0", kWallX).Wait(60);
        // The bomb is on for a single tap at the wall and then off again, so no later tap on the
        // field sets off another blast.
        script.Tap("Toggle_Bomb").TapWorld(kWallX, 0.5f).Tap("Toggle_Bomb").Wait(10);
        return script;
    }

    // The cards are compared with their panel shown: a hidden card refreshes
    // its counter when it shows again.
    static void ExpectSameField(const json& expected, const json& actual) {
        // A fatal failure leaves only this helper, not the calling test. The check has to precede
        // the loop, because the unchecked [] below would read past the end of a shorter registry.
        ASSERT_EQ(actual.at("registry").size(), expected.at("registry").size()) << actual.at("log");
        for (std::size_t i = 0; i < expected.at("registry").size(); ++i) {
            const json& e = expected["registry"][i];
            const json& a = actual["registry"][i];
            EXPECT_EQ(a.at("id"), e.at("id"));
            EXPECT_EQ(a.at("template"), e.at("template"));
            EXPECT_EQ(a.at("kind"), e.at("kind"));
            for (const char* state : {"alive", "frozen", "kinematic"}) {
                // A flag that an entry does not have reads as null, so one missing on both sides
                // counts as equal and one missing on a single side fails.
                EXPECT_EQ(a.value(state, json()), e.value(state, json())) << state << " of " << i;
            }
            for (std::size_t axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(a.at("position")[axis].get<double>(),
                            e.at("position")[axis].get<double>(), 0.05)
                    << e.at("template");
                const double turn =
                    a.at("rotation")[axis].get<double>() - e.at("rotation")[axis].get<double>();
                // Angles are compared round the circle: 359.5 against 0.2 differs by 359.3, which
                // remainder turns into -0.7, within the one degree allowed.
                EXPECT_NEAR(std::remainder(turn, 360.0), 0.0, 1.0) << e.at("template");
            }
        }
        EXPECT_EQ(actual.at("limits"), expected.at("limits"));
        EXPECT_EQ(actual.at("cards"), expected.at("cards"));
        EXPECT_EQ(actual.at("underminers").size(), expected.at("underminers").size());
        for (std::size_t i = 0; i < expected.at("underminers").size(); ++i) {
            EXPECT_EQ(actual["underminers"][i].at("state"), expected["underminers"][i].at("state"));
        }
        EXPECT_EQ(actual.at("camera").at("position"), expected.at("camera").at("position"));
        EXPECT_EQ(actual.at("camera").at("fov"), expected.at("camera").at("fov"));
    }

private:
    std::optional<std::string> previousData_;
};

TEST_F(SandboxSavedFieldTest, ALoadIntoAChangedFieldGivesBackTheSavedRegistryAndLimits) {
    Script save = BuiltField();
    save.Tap("Button_Save")
        .Tap("Slot_1")
        .Tap("Toggle_Characters")
        .Dump(File("saved.json").string());
    RunOk(save);
    const json saved = Read(File("saved.json"));
    ASSERT_EQ(saved.at("registry").size(), 4u) << saved.at("log");
    ASSERT_EQ(saved.at("underminers")[0].at("state"), "broken") << "the bomb broke the wall";
    ASSERT_TRUE(saved.at("registry")[2].at("frozen"));
    EXPECT_EQ(saved.at("saves").at("slots")[0].at("label").get<std::string>().size(), 16u)
        << "the card shows the time of saving";
    ASSERT_TRUE(std::filesystem::exists(Slot(1)));

    Script load;
    // The field first gets a character and a prop that the save does not hold, so the comparison
    // passes only if the load replaces the field instead of adding to it.
    load.Spawn("Card_Corn", 8.0f).Tap("Toggle_Objects").Spawn("Card_Object_0", 4.0f).Wait(30);
    load.Tap("Button_Load").Tap("Slot_1").Tap("Toggle_Characters");
    load.Dump(File("loaded.json").string());
    RunOk(load);
    const json loaded = Read(File("loaded.json"));
    ExpectSameField(saved, loaded);
    EXPECT_NE(loaded.at("saves").at("message").get<std::string>().find("Loaded 4 things"),
              std::string::npos)
        << loaded.at("saves");
}

TEST_F(SandboxSavedFieldTest, SaveAtTheEndAndLoadAtTheStartOfScriptedRuns) {
    const std::string file = File("field.json").string();
    RunOk(BuiltField(), 4, kDt, "--save " + file);
    // The script is empty, so no tap of this run can account for the four things.
    const json saved = RunOk(Script(), 1, kDt, "--load " + file);
    EXPECT_EQ(saved.at("registry").size(), 4u) << saved.at("log");
    const RunResult refused = Run(json::array(), 2, kDt, "--load " + File("missing.json").string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("missing.json"), std::string::npos) << refused.output;
}

// A slot file that is damaged or no saved field at all leaves the field as
// it was, with the reason on the screen and in the log.
TEST_F(SandboxSavedFieldTest, ADamagedOrForeignSlotIsRefusedAndTheFieldIsUntouched) {
    // The first text breaks off inside an array, the second is valid JSON without the format
    // marker, and the third has a proper header but a string as a thing's y position, so its fault
    // shows only when the things themselves are read.
    const std::string contents[] = {
        "{\"format\": \"sandbox-field\", \"version\": 1, \"things\": [",
        "{\"events\": []}",
        "{\"format\": \"sandbox-field\", \"version\": 1, \"savedAt\": \"x\", \"camera\": "
        "{\"position\": [0, 0, 0], \"fov\": 60}, \"things\": [{\"template\": "
        "\"templates/props/crate.json\", \"kind\": \"prop\", \"position\": [0, \"up\", 0]}]}",
    };
    for (const std::string& content : contents) {
        std::filesystem::create_directories(Slot(2).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // written before the sandbox starts.
        std::ofstream(Slot(2)) << content;
        Script script;
        script.Spawn("Card_Pilkin", 8.0f).Wait(10).Dump(File("before.json").string());
        script.Tap("Button_Load").Tap("Slot_2").Dump(File("after.json").string());
        RunOk(script);
        const json before = Read(File("before.json"));
        const json after = Read(File("after.json"));
        EXPECT_EQ(after.at("registry").size(), 1u) << content;
        EXPECT_EQ(after.at("limits"), before.at("limits"));
        const std::string message = after.at("saves").at("message").get<std::string>();
        EXPECT_NE(message.find("Could not load " + Slot(2).string()), std::string::npos) << message;
        // dump() escapes quotes and backslashes, so a message containing them would not be found
        // whole. The first 40 characters hold "Could not load " and the start of the path.
        EXPECT_NE(after.at("log").dump().find(message.substr(0, 40)), std::string::npos);
        EXPECT_EQ(after.at("saves").at("slots")[1].at("label"), "Damaged");
    }
}

} // namespace
