#include "apps/sandbox/SandboxOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace sandbox::app {

namespace {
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
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"");
        }
    }
    return options;
}

const char* SandboxOptions::Usage() {
    return "usage: sandbox [--headless] [--frames N] [--dt SECONDS] [--scene FILE] "
           "[--script FILE] [--dump-state FILE] [--screenshot FILE]";
}

} // namespace sandbox::app
