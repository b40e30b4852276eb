// A window session recorded with --record replays headless to the same
// field: the sandbox runs in a window on a virtual X server, xdotool plays a
// player's mouse and keys through the X server (so the input takes the real
// window path), and the state dump of the window's last frame must equal the
// replay's, bit for bit (the log aside: the two runs log different things).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/apps/sandbox/SandboxAppFixture.h"

namespace {

using namespace sandbox_app_testing;

class SandboxRecordingTest : public SandboxAppTest {
protected:
    static std::string Text(const std::filesystem::path& file) {
        std::ifstream stream(file);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    static bool Installed(const char* program) {
        return std::system(("command -v " + std::string(program) + " > /dev/null").c_str()) == 0;
    }

    // The player, in a small window (it draws faster): pick a card, spawn a
    // character, pan the view, zoom, press a key.
    std::string PlayerScript() const {
        return R"(set -e
w=$(xdotool search --sync --onlyvisible --name '^sandbox$' | head -n 1)
xdotool windowfocus --sync "$w"
pause() { sleep 0.8; }
xdotool mousemove --window "$w" 24 75; pause; xdotool click 1; pause
xdotool mousemove --window "$w" 350 150; pause; xdotool click 1; sleep 1.5
xdotool mousemove --window "$w" 500 100; pause
xdotool mousedown 1; for x in 490 475 460 445 430; do xdotool mousemove --window "$w" $x 105; sleep 0.2; done
xdotool mouseup 1; pause
xdotool click 5; pause; xdotool click 4; pause
xdotool key space; pause
)";
    }
};

TEST_F(SandboxRecordingTest, ARecordedWindowSessionReplaysHeadlessToTheSameDump) {
    ASSERT_TRUE(Installed("xvfb-run") && Installed("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/install-deps installs them)";
    const std::string recording = File("session.json").string();
    const std::string windowDump = File("window.json").string();
    std::ofstream(File("player.sh")) << PlayerScript();
    // The sandbox quits on SIGTERM as on a closed window.
    std::ofstream(File("session.sh"))
        << "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \"" << SANDBOX_BINARY
        << "\" --host recording --size 640x360 --record \"" << recording << "\" --dump-state \""
        << windowDump << "\" > \"" << File("window.txt").string() << "\" 2>&1 &\n"
        << "app=$!\nsh \"" << File("player.sh").string() << "\"; played=$?\n"
        << "kill -TERM $app; wait $app; status=$?\n"
        << "[ $played -eq 0 ] && exit $status\nexit 3\n";
    const std::string session = "xvfb-run -a -s '-screen 0 640x360x24' sh \"" +
                                File("session.sh").string() + "\" > \"" +
                                File("xvfb.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(session.c_str()), 0)
        << Text(File("window.txt")) << Text(File("xvfb.txt"));

    const json script = Read(File("session.json"));
    ASSERT_TRUE(script.is_object());
    EXPECT_EQ(script.at("size"), json::array({640, 360}));
    // How many frames the window drew depends on how busy the machine is; the
    // session must only outlast its last input.
    int presses = 0;
    int lastFrame = -1;
    for (const json& event : script.at("events")) {
        presses += event.contains("mouseDown") ? 1 : 0;
        lastFrame = std::max(lastFrame, event.at("frame").get<int>());
    }
    EXPECT_GT(script.at("frames").get<int>(), lastFrame);
    EXPECT_EQ(presses, 3) << "two clicks and a drag";

    const std::string replay = "\"" + std::string(SANDBOX_BINARY) +
                               "\" --headless --host recording --script \"" + recording +
                               "\" --dump-state \"" + File("replay.json").string() + "\" > \"" +
                               File("replay.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0);
    json recorded = Read(windowDump);
    json replayed = Read(File("replay.json"));
    ASSERT_EQ(recorded.at("registry").size(), 1u) << "the session spawned a character";
    recorded.erase("log");
    replayed.erase("log");
    EXPECT_EQ(recorded, replayed);
}

} // namespace
