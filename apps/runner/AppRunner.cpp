/*
 * Runs an app from its command line to its exit code. RunApp parses and checks the arguments,
 * registers the types and creates a Session; after the app's prepare hook, the session loads the
 * scene, runs the SDL loop and writes the files asked for. An optional script and an optional
 * recorder share the hook that runs before each frame. The exit code is 2 for a bad command line
 * and 1 for a failed load, script or output; otherwise it comes from the run.
 */
#include "apps/runner/AppRunner.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <tuple>

#include "apps/runner/SessionRecorder.h"
#include "apps/runner/WindowOptions.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/math/Random.h"
#include "engine/input/Screen.h"
#include "engine/runtime/World.h"

namespace runner {

namespace {
// The step used for a recording when --dt is not given.
constexpr float kRecordedDt = 1.0f / 60.0f;

CommandLine CommandLineOf(const App& app) {
    CommandLine commandLine(app.name);
    DeclareWindowOptions(commandLine);
    commandLine.Option("--scene", "FILE", "the scene to open (default " + app.defaultScene + ")")
        .Option("--script", "FILE", "play scripted input")
        .Option("--dump-state", "FILE", "write the observable state as JSON at the end")
        .Option("--record", "FILE",
                "write what the player does in the window as a script that replays it")
        .Option("--seed", "N",
                "seed of the random numbers (default " +
                    std::to_string(engine::Random::kDefaultSeed) + ")")
        .Flag("--verbose", "debug lines on the terminal too (the log and the dump keep them)");
    // The app's own options join the shared ones before parsing, so they are accepted and appear
    // in the usage text.
    if (app.declareOptions) {
        app.declareOptions(commandLine);
    }
    return commandLine;
}

// One run of an app, owning the world, the script and the recorder. It keeps references to the app
// and the parsed options, so both must outlive it.
class Session {
public:
    Session(const App& app, const CommandLine::Parsed& parsed) : app_(app), parsed_(parsed) {}

    engine::World& world() { return world_; }

    int Run() {
        if (!Load()) {
            return 1;
        }
        engine::RunOptions run = ReadWindowOptions(parsed_, app_.name);
        // Comes after the command line is read, since script settings only fill in what the user
        // left open.
        ApplyScriptSettings(run);
        if (const auto file = parsed_.Text("--record")) {
            // A recording steps an exact dt, or its replay could not match it.
            run.fixedDt = parsed_.PositiveFloat("--dt").value_or(kRecordedDt);
            run.paceToDt = true;
            // Takes the seed chosen in Load, so a replay can start from the same random numbers.
            recorder_.emplace(*file, run.fixedDt, seed_);
        }
        run.beforeFrame = [this](engine::World& world, int frame) {
            BeforeFrame(world, frame);
        };
        int exitCode = 0;
        try {
            exitCode = engine::SdlRuntime::Run(world_, run);
            // The hook sees only runs that ended well; if it throws, the handler below turns that
            // into exit code 1.
            if (app_.finished && exitCode == 0) {
                app_.finished(world_, parsed_);
            }
        } catch (const std::exception& error) {
            std::cerr << app_.name << ": " << error.what() << "\n";
            exitCode = 1;
        }
        // Written after any failure too: it shows the state the run reached.
        const bool dumped = WriteFinalDump();
        // The recording is attempted even when the dump failed, and script errors are reported
        // only after both, so one failure does not cost the user the other file.
        if (!WriteRecording()) {
            return 1;
        }
        if (!scriptFailure_.empty()) {
            std::cerr << scriptFailure_ << "\n";
            return 1;
        }
        if (!dumped) {
            return 1;
        }
        if (exitCode == 0) {
            engine::Log::Info(app_.name + ": ran " + std::to_string(world_.time().frameCount) +
                              " frames");
        }
        return exitCode;
    }

private:
    // The order matters: the script may supply the seed, and the seed is set before the scene
    // loads so that random numbers drawn while loading repeat as well. Returns false after
    // printing the error.
    bool Load() {
        const std::string scene = parsed_.Text("--scene").value_or(app_.defaultScene);
        try {
            if (const auto file = parsed_.Text("--script")) {
                script_ = Script::Load(*file, app_.scriptExtensions);
            }
            seed_ = SeedOf();
            engine::Random::InitState(seed_);
            engine::SceneFile::Load(world_.scene(), scene, true);
            if (app_.loaded) {
                app_.loaded(world_, parsed_);
            }
            if (script_) {
                // Checked only after the scene and the app's loaded hook, when the widgets a
                // script refers to can exist.
                script_->CheckWidgets(world_);
                // The callback keeps this session's address, so the session must stay where it is
                // for as long as the script can run.
                script_->SetDumpWriter(
                    [this](engine::World& w, const std::string& file) { WriteDump(w, file); });
            }
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            return false;
        }
        engine::Log::Info(app_.name + ": loaded " + scene);
        return true;
    }

    // The command line wins over the script, and the script over the default. With --seed 7 and a
    // script that holds 9, the result is 7.
    std::uint32_t SeedOf() const {
        if (const auto text = parsed_.Text("--seed")) {
            return static_cast<std::uint32_t>(CommandLine::ParseInt("--seed", *text, 0));
        }
        return script_ && script_->settings().seed ? *script_->settings().seed
                                                   : engine::Random::kDefaultSeed;
    }

    // What a recorded script fixed, unless the command line says otherwise.
    void ApplyScriptSettings(engine::RunOptions& run) {
        if (!script_) {
            return;
        }
        const ScriptSettings& settings = script_->settings();
        if (settings.dt && !parsed_.Has("--dt")) {
            run.fixedDt = *settings.dt;
        }
        if (settings.frames && !parsed_.Has("--frames")) {
            run.frames = *settings.frames;
        }
        if (settings.size && !parsed_.Has("--size")) {
            std::tie(run.width, run.height) = *settings.size;
        }
        // No command line option is consulted here, so the script's value applies whenever it has
        // one.
        if (settings.touchScreen) {
            world_.input().touchSupported = *settings.touchScreen;
        }
    }

    // Returns true when no recording was asked for, so false always means a failed write.
    bool WriteRecording() {
        if (!recorder_) {
            return true;
        }
        try {
            recorder_->Write(world_);
        } catch (const std::runtime_error& error) {
            std::cerr << app_.name << ": " << error.what() << "\n";
            return false;
        }
        // The option can be dereferenced without a test, because the recorder exists only when
        // --record has a value.
        engine::Log::Info(app_.name + ": recorded the session in " + *parsed_.Text("--record"));
        return true;
    }

    void BeforeFrame(engine::World& world, int frame) {
        // After the first failure the script is left alone, so any frame that still comes before
        // the loop ends does not replace the first message.
        if (script_ && scriptFailure_.empty()) {
            try {
                script_->ApplyBefore(world, frame);
            } catch (const ScriptError& error) {
                scriptFailure_ = error.what();
                // Asks the loop to stop instead of throwing, so Run still reaches the dump and the
                // recording and then reports the stored message.
                engine::Application::Quit();
            }
        }
        // After the script: a recording holds the scripted input too.
        if (recorder_) {
            recorder_->Capture(world, frame);
        }
    }

    bool WriteFinalDump() {
        const auto file = parsed_.Text("--dump-state");
        if (!file) {
            return true;
        }
        try {
            WriteDump(world_, *file);
        } catch (const std::runtime_error& error) {
            std::cerr << app_.name << ": " << error.what() << "\n";
            return false;
        }
        return true;
    }

    // Used for the final dump and for the dumps a script requests, so both have the same format:
    // JSON indented by two, ending in a newline.
    void WriteDump(engine::World& world, const std::string& file) const {
        engine::WriteWholeFile(file, app_.dump(world).dump(2) + "\n");
    }

    const App& app_;
    const CommandLine::Parsed& parsed_;
    engine::World world_;
    std::optional<Script> script_;
    std::optional<SessionRecorder> recorder_;
    std::uint32_t seed_ = engine::Random::kDefaultSeed;
    std::string scriptFailure_;
};
} // namespace

int RunApp(const App& app, const std::vector<std::string>& arguments) {
    const CommandLine commandLine = CommandLineOf(app);
    CommandLine::Parsed parsed;
    try {
        parsed = commandLine.Parse(arguments);
        // The result is dropped here; the session reads the options again when it runs.
        ReadWindowOptions(parsed, app.name); // malformed values fail before anything runs
        if (parsed.Has("--record") && parsed.Has("--headless")) {
            throw std::invalid_argument("--record records a window session: it needs a window");
        }
        // Parsed only to reject a malformed value now, with the usage text and exit code 2. Found
        // later, during loading, it would end in exit code 1.
        if (parsed.Has("--seed")) {
            CommandLine::ParseInt("--seed", *parsed.Text("--seed"), 0);
        }
    } catch (const std::invalid_argument& error) {
        std::cerr << app.name << ": " << error.what() << "\n" << commandLine.Usage() << "\n";
        return 2;
    }
    engine::Log::SetEchoDebug(parsed.Has("--verbose"));
    // Must come before the scene is loaded, since the scene is made of these types.
    app.registerTypes();
    Session session(app, parsed);
    if (app.prepare) {
        try {
            // Runs on the session's world before the scene is loaded. An invalid_argument from the
            // hook counts as a bad command line, so it prints the usage too.
            app.prepare(session.world(), parsed);
        } catch (const std::invalid_argument& error) {
            std::cerr << app.name << ": " << error.what() << "\n" << commandLine.Usage() << "\n";
            return 2;
        }
    }
    return session.Run();
}

} // namespace runner
