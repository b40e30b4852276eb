// sandbox-edit end to end: the program is run on copies of templates in a
// temporary folder and the files it writes are read back.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 unless the program exits normally, which no real exit status (0 to 255) can be
    // mistaken for.
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// Gives each test a folder of its own and the helpers to put a file there, run the program on it
// and parse the result. The tests share no state with the program other than the file and its
// output.
class SandboxEditTest : public ::testing::Test {
protected:
    SandboxEditTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running at the same time apart. A parameterized
        // test's name contains a slash, so the path can be nested, which is why create_directories
        // is used.
        folder = fs::temp_directory_path() /
                 ("sandbox-edit-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(folder);
    }
    ~SandboxEditTest() override { fs::remove_all(folder); }

    fs::path CopyTemplate(const std::string& assetPath) {
        const fs::path target = folder / fs::path(assetPath).filename();
        // Throws if the target already exists, so a test can copy a given file name only once.
        fs::copy_file(fs::path(SANDBOX_ASSETS_DIR) / assetPath, target);
        return target;
    }
    fs::path WriteFile(const std::string& name, const nlohmann::json& document) {
        const fs::path target = folder / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program is started.
        std::ofstream(target) << document.dump(2) << "\n";
        return target;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static nlohmann::json Parse(const fs::path& file) { return nlohmann::json::parse(Read(file)); }

    static RunResult Run(const fs::path& file, const std::string& command) {
        // The paths are quoted for the shell, while the command is inserted as it stands. Sending
        // stderr into stdout lets the failure tests see error messages through the one pipe.
        const std::string line =
            std::string("'") + SANDBOX_EDIT_PATH + "' '" + file.string() + "' " + command + " 2>&1";
        RunResult result;
        FILE* pipe = popen(line.c_str(), "r");
        char buffer[512];
        // Reads until the program closes its output. A line longer than the buffer arrives in
        // pieces that are joined again here.
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            result.output += buffer;
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code. A program killed by a signal has no
        // exit code and is reported as -1.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // The components of `type` on the object named `name`.
    static nlohmann::json Component(const nlohmann::json& document, const std::string& name,
                                    const std::string& type) {
        for (const auto& object : document.at("objects")) {
            if (object.at("name") == name) {
                for (const auto& component : object.at("components")) {
                    if (component.at("type") == type) {
                        return component;
                    }
                }
            }
        }
        // Returns the first match, or null if the object or component is missing. Indexing a
        // returned null by key gives null again, so a comparison with a real value fails as a
        // normal test failure.
        return nullptr;
    }

    fs::path folder;
};

// A root with the operations component and three bodies below it.
nlohmann::json BodiesTemplate() {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"id", "1"},
         {"name", "Root"},
         {"components",
          {{{"type", "RigidbodyArrayOperations"}, {"kinematic", true}, {"applyOnAwake", true}}}}});
    for (int i = 0; i < 3; ++i) {
        // Ids follow the root's "1", so Part0 to Part2 get "2" to "4", all directly below the
        // root.
        objects.push_back({{"id", std::to_string(i + 2)},
                           {"name", "Part" + std::to_string(i)},
                           {"parent", "1"},
                           {"components", {{{"type", "Rigidbody"}}}}});
    }
    return {{"objects", objects}};
}

TEST_F(SandboxEditTest, SettingsStepRewritesAPropTemplateAsStableText) {
    const fs::path crate = CopyTemplate("templates/props/crate.json");
    nlohmann::json stale = Parse(crate);
    // Drops the fields the settings step is expected to fill in, so finding them afterwards proves
    // that the step wrote them.
    for (auto& component : stale["objects"][0]["components"]) {
        component.erase("boxColliders");
        component.erase("_transform");
    }
    std::ofstream(crate) << stale.dump(2);

    const RunResult run = Run(crate, "ObjectController.RefreshSettings");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json controller = Component(Parse(crate), "Crate", "ObjectController");
    EXPECT_EQ(controller["boxColliders"].size(), 1u);
    // A reference is stored as the id of the object it points to, here the crate itself.
    EXPECT_EQ(controller["_transform"]["ref"], "1");

    const std::string once = Read(crate);
    ASSERT_EQ(Run(crate, "ObjectController.RefreshSettings").exitCode, 0);
    // A second run must give the same bytes, otherwise editing a template again would produce
    // needless differences.
    EXPECT_EQ(Read(crate), once);
    // The shipped template must also be exactly what the program writes, so a change to the output
    // format or to the crate by hand fails here until the asset is regenerated.
    EXPECT_EQ(once, Read(fs::path(SANDBOX_ASSETS_DIR) / "templates/props/crate.json"));
}

TEST_F(SandboxEditTest, NoLifecycleHookRunsWhileEditing) {
    const fs::path crate = CopyTemplate("templates/props/crate.json");
    ASSERT_EQ(Run(crate, "ObjectController.RefreshSettings").exitCode, 0);
    // Named: a range over a member of a temporary would outlive the temporary.
    const nlohmann::json edited = Parse(crate);
    for (const auto& object : edited["objects"]) {
        if (object["name"] == "HeldConstraints") { // the drag component would switch it off
            EXPECT_FALSE(object.contains("active"));
        }
    }
    const fs::path bodies = WriteFile("bodies.json", BodiesTemplate());
    ASSERT_EQ(Run(bodies, "RigidbodyArrayOperations.RefreshComponents").exitCode, 0);
    // The template turns on both applyOnAwake and kinematic, so an isKinematic entry on a part
    // would show that the awake code had run during the edit.
    EXPECT_FALSE(Component(Parse(bodies), "Part0", "Rigidbody").contains("isKinematic"));
}

TEST_F(SandboxEditTest, ArrayOperationsCollectThenApplyThroughTheFile) {
    const fs::path bodies = WriteFile("bodies.json", BodiesTemplate());
    // The two commands run in separate processes, so the collected list reaches ApplyAll only by
    // being saved as references in the file and loaded again.
    const RunResult refresh = Run(bodies, "RigidbodyArrayOperations.RefreshComponents");
    ASSERT_EQ(refresh.exitCode, 0) << refresh.output;
    EXPECT_EQ(Component(Parse(bodies), "Root", "RigidbodyArrayOperations")["rigidbodies"].size(),
              3u);
    const RunResult apply = Run(bodies, "RigidbodyArrayOperations.ApplyAll");
    ASSERT_EQ(apply.exitCode, 0) << apply.output;
    for (const char* part : {"Part0", "Part1", "Part2"}) {
        EXPECT_EQ(Component(Parse(bodies), part, "Rigidbody")["isKinematic"], true) << part;
    }
}

TEST_F(SandboxEditTest, FortressSettingsStepAddsTheMissingColliderAndBody) {
    // The piece starts with a mesh and the reference component only, so the collider and body
    // found later were added by the step.
    const fs::path piece =
        WriteFile("piece.json", {{"objects",
                                  {{{"id", "1"},
                                    {"name", "Piece"},
                                    {"components",
                                     {{{"type", "MeshFilter"}, {"mesh", {{"mesh", "cube"}}}},
                                      {{"type", "FortressElementReference"}}}}}}}});
    const RunResult run = Run(piece, "FortressElementReference.RefreshSettings");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json document = Parse(piece);
    EXPECT_EQ(Component(document, "Piece", "MeshCollider")["convex"], true);
    EXPECT_EQ(Component(document, "Piece", "Rigidbody")["isKinematic"], true);
    // The new body sits on the piece itself, hence the piece's own id "1".
    EXPECT_EQ(Component(document, "Piece", "FortressElementReference")["_rigidbody"]["ref"], "1");
}

// One failing call. The message is matched as a part of the output, so it needs to hold only the
// telling words.
struct FailureCase {
    const char* name;
    const char* file; // in the temporary folder; "bodies.json" is written first
    const char* command;
    const char* message;
};

class SandboxEditFailureTest : public SandboxEditTest,
                               public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SandboxEditFailureTest, FailsWithOneLineAndLeavesTheFileAlone) {
    const fs::path bodies = WriteFile("bodies.json", BodiesTemplate());
    const std::string before = Read(bodies);
    const RunResult run = Run(folder / GetParam().file, GetParam().command);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
    // One newline means one line of output, so a failure may not add a usage text or a second
    // message.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // The file is compared as text, so even a rewrite with equal content but other formatting
    // counts as a change.
    EXPECT_EQ(Read(bodies), before);
}

// The first five cases fail on the arguments or on looking up the component, while the last fails
// inside the command: the template has no collected bodies, so ApplyAll throws and its message
// must reach the output. The lambda turns each case's name into the test name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Errors, SandboxEditFailureTest,
    ::testing::Values(
        FailureCase{"UnknownFile", "missing.json", "ObjectController.RefreshSettings",
                    "missing.json"},
        FailureCase{"UnknownComponent", "bodies.json", "Nothing.RefreshSettings",
                    "unknown component type"},
        FailureCase{"UnknownCommand", "bodies.json", "RigidbodyArrayOperations.Explode",
                    "unknown command"},
        FailureCase{"NotACommand", "bodies.json", "RigidbodyArrayOperations", "Component.Method"},
        FailureCase{"NoSuchComponentInFile", "bodies.json", "ObjectController.RefreshSettings",
                    "no ObjectController"},
        FailureCase{"CommandFailure", "bodies.json", "RigidbodyArrayOperations.ApplyAll",
                    "Rigidbodies list is empty! Try to refresh components."}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
