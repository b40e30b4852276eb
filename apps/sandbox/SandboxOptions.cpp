/*
 * Turns the command line into a SandboxOptions value in one left-to-right pass. Each option either
 * sets a flag or takes the following argument as its value, and bad input throws
 * std::invalid_argument at the first problem, so a caller gets a complete result or none. A
 * repeated option overwrites its earlier value. The host choice stays unset unless given, and
 * hostKind() settles it afterwards from the headless flag.
 */
#include "apps/sandbox/SandboxOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sandbox::app {

namespace {
// The whole text must be consumed: for "12x" from_chars stops at the x, so end falls short of the
// text's end and the value is refused. An empty text fails through the error code.
template <typename T> T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(option + " expects a number, got \"" + text + "\"");
    }
    return value;
}
} // namespace

SandboxOptions SandboxOptions::Parse(const std::vector<std::string>& arguments) {
    SandboxOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Taking a value advances i, so the loop does not read that value as an option afterwards.
        // The reference option was bound before the step and still names the option in the
        // message.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(option + " expects a value");
            }
            return arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--frames") {
            options.frames = ParseNumber<int>(option, value());
            if (*options.frames < 0) {
                throw std::invalid_argument("--frames must be >= 0");
            }
        } else if (option == "--dt") {
            options.dt = ParseNumber<float>(option, value());
            // from_chars accepts "nan" and "inf" for a float. The negated comparison catches NaN,
            // which compares false with everything, and isfinite catches infinity.
            if (!(options.dt > 0.0f) || !std::isfinite(options.dt)) {
                throw std::invalid_argument("--dt must be a positive number of seconds");
            }
        } else if (option == "--scene") {
            options.scene = value();
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--dump-state") {
            options.dumpState = value();
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--host") {
            const std::string& name = value();
            options.host = HostKindFromName(name);
            if (!options.host) {
                throw std::invalid_argument("--host expects desktop, recording or none, got \"" +
                                            name + "\"");
            }
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"");
        }
    }
    return options;
}

// An explicit --host wins. The default is worked out here and not while parsing, so --headless
// counts wherever it stands on the line.
HostKind SandboxOptions::hostKind() const {
    return host.value_or(headless ? HostKind::Recording : HostKind::Desktop);
}

// Matches exact lower-case names. An empty result lets Parse report the text the user gave.
std::optional<HostKind> SandboxOptions::HostKindFromName(std::string_view name) {
    if (name == "desktop") {
        return HostKind::Desktop;
    }
    if (name == "recording") {
        return HostKind::Recording;
    }
    if (name == "none") {
        return HostKind::None;
    }
    return std::nullopt;
}

const char* SandboxOptions::Usage() {
    return "usage: sandbox [--headless] [--frames N] [--dt SECONDS] [--scene FILE]\n"
           "               [--script FILE] [--dump-state FILE] [--screenshot FILE]\n"
           "               [--host desktop|recording|none] [--verbose]\n"
           "  --host  who answers the host bridge: the simulated host application\n"
           "          (desktop, the default in a window), a recorder whose callbacks a\n"
           "          script fires with hostCallback (recording, the default with\n"
           "          --headless), or nobody (none)\n"
           "  --verbose  debug lines on the terminal too (the log and the dump keep them)";
}

} // namespace sandbox::app
