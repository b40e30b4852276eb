// Runs card-art as a user does and checks what it writes and what it says.

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"

namespace {

struct RunResult {
    // Stays -1 unless the shell that ran the command ended by a normal exit.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

class CardArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised names hold a slash
        dir_ = std::filesystem::temp_directory_path() /
               ("card-art-" + name + "-" + std::to_string(::getpid()));
        // Clears leftovers without creating the folder, so a picture found there later means the
        // program made the folder itself.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // `environment` goes before the command, e.g. "SDL_VIDEODRIVER=none".
    RunResult Run(const std::string& arguments, const std::string& environment = "") const {
        // The log lies beside dir_ and not in it, because the shell opens it before the program
        // has had a chance to create dir_.
        const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                          ("card-art-" + std::to_string(::getpid()) + ".log");
        // An environment such as "SDL_VIDEODRIVER=none" in front of the command sets the variable
        // for that one run. The arguments follow unquoted, so one string can hold several words.
        const std::string command = environment + " \"" + CARD_ART_BINARY + "\" --out \"" +
                                    dir_.string() + "\" " + arguments + " > \"" + log.string() +
                                    "\" 2>&1";
        const int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        result.output.assign(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(log);
        return result;
    }

    std::filesystem::path dir_;
};

TEST_F(CardArtTest, DrawsAPropOpaqueInTheMiddleOnATransparentSurround) {
    const RunResult run = Run("templates/props/crate.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The picture takes the template's base name: crate.json gives crate.png.
    const engine::Bitmap picture = engine::LoadPng(dir_ / "crate.png");
    // ASSERT ends the test on a wrong size, before any pixel is read by position.
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 256);
    const int last = picture.width - 1;
    // With a width of 256, last is 255, and the pairs are the four corner pixels.
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(picture.At(x, y).a, 0) << "corner " << x << ", " << y;
    }
    const engine::Color32 centre = picture.At(picture.width / 2, picture.height / 2);
    EXPECT_EQ(centre.a, 255);
    // Lit wood, not a black silhouette.
    EXPECT_GT(centre.r, 60);
}

struct BadRun {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    std::string environment;
    std::string arguments;
    int exitCode;
    std::string named; // what the one line of complaint must name
};

// googletest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// it would show the struct's raw bytes.
void PrintTo(const BadRun& run, std::ostream* out) {
    *out << run.label;
}

class CardArtBadRunTest : public CardArtTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(CardArtBadRunTest, FailsWithOneLineNamingTheCulprit) {
    const RunResult run = Run(GetParam().arguments, GetParam().environment);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.output;
    // Without a newline in the output, find gives npos and substr takes the whole text.
    const std::string firstLine = run.output.substr(0, run.output.find('\n'));
    EXPECT_NE(firstLine.find(GetParam().named), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "crate.png"));
}

// Code 1 goes with command lines that are well formed but yield no picture, code 2 with malformed
// ones. OutWithoutFolder ends in a second --out with no value, after the complete one that Run
// puts in front.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CardArtBadRunTest,
    ::testing::Values(BadRun{"MissingTemplate", "", "templates/props/missing.json", 1,
                             "templates/props/missing.json"},
                      BadRun{"OutsideTheAssets", "", "../outside.json", 1, "../outside.json"},
                      BadRun{"NoGraphics", "SDL_VIDEODRIVER=none", "templates/props/crate.json", 1,
                             "no GL context"},
                      BadRun{"UnknownOption", "", "--sparkle", 2, "--sparkle"},
                      BadRun{"OutWithoutFolder", "", "templates/props/crate.json --out", 2,
                             "--out"}),
    [](const ::testing::TestParamInfo<BadRun>& test) { return std::string(test.param.label); });

} // namespace
