/*
 * Turns a list of argument strings into options and positionals, checked against what the program
 * declared beforehand. The declaring calls fill declared_, and Parse looks up each argument that
 * starts with "--" there and keeps its value as plain text in `given`. Numbers are converted only
 * when Int or PositiveFloat reads them, so "--x abc" passes Parse and throws at the read. An
 * option with several values travels as one string joined by kValueSeparator, which Values splits
 * again.
 */
#include "apps/runner/CommandLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace runner {

namespace {
// std::from_chars skips no spaces and takes no leading "+", and it stops at the first character
// that doesn't fit. Comparing `end` with the end of the text is what refuses "12px", which would
// otherwise read as 12. A number too large for T comes back as an error code and is refused with
// the same message.
template <typename T> T ParseNumber(std::string_view option, const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string(option) + " expects a number, got \"" + text +
                                    "\"");
    }
    return value;
}
} // namespace

bool CommandLine::Parsed::Has(std::string_view name) const {
    for (const auto& [option, value] : given) {
        if (option == name) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> CommandLine::Parsed::Text(std::string_view name) const {
    std::optional<std::string> last;
    for (const auto& [option, value] : given) {
        if (option == name) {
            last = value;
        }
    }
    return last;
}

// An absent option gives nullopt, so the caller can apply its default; a present but malformed or
// too small one throws instead of falling back to that default.
std::optional<int> CommandLine::Parsed::Int(std::string_view name, int min) const {
    const std::optional<std::string> text = Text(name);
    if (!text) {
        return std::nullopt;
    }
    return ParseInt(name, *text, min);
}

int CommandLine::ParseInt(std::string_view option, const std::string& text, int min) {
    const int value = ParseNumber<int>(option, text);
    if (value < min) {
        throw std::invalid_argument(std::string(option) + " must be >= " + std::to_string(min));
    }
    return value;
}

std::optional<float> CommandLine::Parsed::PositiveFloat(std::string_view name) const {
    const std::optional<std::string> text = Text(name);
    if (!text) {
        return std::nullopt;
    }
    const float value = ParseNumber<float>(name, *text);
    // Written as !(value > 0) so that NaN, which compares false with everything, is refused too.
    // from_chars accepts "nan" and "inf" as floats, hence the extra isfinite test.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string(name) + " must be a positive number");
    }
    return value;
}

CommandLine& CommandLine::Flag(std::string name, std::string help) {
    // The empty valueName is what marks a flag: Parse then consumes no following argument, and
    // Usage prints the name alone.
    declared_.push_back({std::move(name), "", std::move(help)});
    return *this;
}

CommandLine& CommandLine::Option(std::string name, std::string valueName, std::string help) {
    declared_.push_back({std::move(name), std::move(valueName), std::move(help)});
    return *this;
}

CommandLine& CommandLine::Option(std::string name, std::vector<std::string> valueNames,
                                 std::string help) {
    std::string joined;
    for (const std::string& valueName : valueNames) {
        // {"N", "DIR"} becomes "N DIR", used in the usage text and in the "expects" message. How
        // many arguments Parse consumes comes from the list's size, not from this string.
        joined += (joined.empty() ? "" : " ") + valueName;
    }
    declared_.push_back(
        {std::move(name), joined, std::move(help), static_cast<int>(valueNames.size())});
    return *this;
}

std::vector<std::string> CommandLine::Parsed::Values(std::string_view name) const {
    std::vector<std::string> values;
    // "3" and "out" stored as one string with the separator between them come back as {"3",
    // "out"}. The piece after the last separator is added outside the loop, so a single value
    // gives one element; an option not given yields an empty vector.
    if (const std::optional<std::string> text = Text(name)) {
        std::size_t from = 0;
        for (std::size_t at; (at = text->find(kValueSeparator, from)) != std::string::npos;
             from = at + 1) {
            values.push_back(text->substr(from, at - from));
        }
        values.push_back(text->substr(from));
    }
    return values;
}

CommandLine& CommandLine::Positionals(std::string valueName, int min, int max, std::string help) {
    positionalName_ = std::move(valueName);
    positionalHelp_ = std::move(help);
    minPositionals_ = min;
    maxPositionals_ = max;
    return *this;
}

// The pointer refers into declared_, so it holds only until the next declaration. If a name is
// declared twice, the first one is found.
const CommandLine::Declared* CommandLine::Find(std::string_view name) const {
    for (const Declared& option : declared_) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& arguments) const {
    Parsed parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only a "--" prefix makes an option, so "-5" counts as a positional. The whole argument
        // must equal a declared name, so "--name=value" is reported as unknown.
        if (argument.starts_with("--")) {
            const Declared* option = Find(argument);
            if (!option) {
                throw std::invalid_argument("unknown option \"" + argument + "\"");
            }
            if (option->valueName.empty()) {
                parsed.given.emplace_back(argument, "");
                continue;
            }
            // An empty value (--dump-state "") names no file: refused, never ignored.
            std::string value;
            // For "--every 5 out" with two values, `value` grows from "5" to "5", separator,
            // "out", and `i` ends on "out" so that the outer loop goes on behind it. A value is
            // taken as it stands, even if it starts with "--".
            for (int v = 0; v < option->values; ++v) {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw std::invalid_argument(argument + " expects " + option->valueName);
                }
                value += (v == 0 ? "" : std::string(1, kValueSeparator)) + arguments[++i];
            }
            parsed.given.emplace_back(argument, std::move(value));
            continue;
        }
        // A maximum of -1 skips this test. With no Positionals call the maximum stays 0, and the
        // first positional is refused.
        if (maxPositionals_ >= 0 &&
            static_cast<int>(parsed.positionals.size()) >= maxPositionals_) {
            throw std::invalid_argument("unexpected argument \"" + argument + "\"");
        }
        parsed.positionals.push_back(argument);
    }
    if (static_cast<int>(parsed.positionals.size()) < minPositionals_) {
        throw std::invalid_argument("expects " + positionalName_);
    }
    return parsed;
}

// Builds one summary line such as "usage: prog [--every N DIR] FILE", then one help line for each
// option and, if named, for the positionals.
std::string CommandLine::Usage() const {
    std::string usage = "usage: " + program_;
    for (const Declared& option : declared_) {
        usage +=
            " [" + option.name + (option.valueName.empty() ? "" : " " + option.valueName) + "]";
    }
    if (!positionalName_.empty()) {
        usage += " " + positionalName_;
    }
    for (const Declared& option : declared_) {
        usage += "\n  " + option.name + (option.valueName.empty() ? "" : " " + option.valueName) +
                 "  " + option.help;
    }
    if (!positionalHelp_.empty()) {
        usage += "\n  " + positionalName_ + "  " + positionalHelp_;
    }
    return usage;
}

} // namespace runner
