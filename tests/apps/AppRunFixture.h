/*
 * Gives each test a temporary folder and runs one program in it through the shell. A derived
 * fixture passes the binary's path to the constructor and SetUp makes the folder. Run writes the
 * script there, waits for the program to end and gathers its exit code, output and state dump.
 * TearDown deletes the folder with everything in it.
 */
#pragma once
// Runs an app binary headless: each test writes a script into a folder of its
// own, runs the program and reads the state dump it leaves.

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace app_testing {

struct RunResult {
    int exitCode = -1;
    // Null JSON when the run left no dump.
    nlohmann::json dump;
    std::string output; // stdout and stderr together
};

class AppRunFixture : public ::testing::Test {
protected:
    explicit AppRunFixture(std::string binary) : binary_(std::move(binary)) {}

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        // Names of parameterised tests hold slashes, which would otherwise split the folder name
        // into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               ("app-run-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    static nlohmann::json Read(const std::filesystem::path& file) {
        std::ifstream stream(file);
        // A file that cannot be opened gives null, while malformed JSON throws from parse.
        return stream ? nlohmann::json::parse(stream) : nlohmann::json();
    }

    RunResult Run(const nlohmann::json& events, int frames, float dt,
                  const std::string& extraOptions = "") const {
        // The stream is a temporary, so the script is flushed and closed when this statement ends,
        // before the program starts.
        std::ofstream(File("script.json")) << nlohmann::json{{"events", events}}.dump(1);
        const std::filesystem::path dump = File("dump.json");
        const std::filesystem::path output = File("output.txt");
        std::ostringstream command;
        // Paths are quoted for the shell. extraOptions goes in bare, so one string can carry
        // several options.
        command << '"' << binary_ << "\" --headless --frames " << frames << " --dt " << dt
                << " --script \"" << File("script.json").string() << "\" --dump-state \""
                << dump.string() << "\" " << extraOptions << " > \"" << output.string()
                << "\" 2>&1";
        const int status = std::system(command.str().c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream log(output);
        result.output.assign(std::istreambuf_iterator<char>(log), {});
        if (std::filesystem::exists(dump)) {
            result.dump = Read(dump);
        }
        return result;
    }

private:
    std::string binary_;
    std::filesystem::path dir_;
};

} // namespace app_testing
