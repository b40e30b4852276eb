#pragma once
// One command-line parser for every program: each declares its flags, its
// options with a value and its positional arguments, then reads what was
// given. Malformed input throws std::invalid_argument naming the option.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class CommandLine {
public:
    struct Parsed {
        // Options (and flags) in the order given: name, value ("" for a flag).
        std::vector<std::pair<std::string, std::string>> given;
        std::vector<std::string> positionals;

        bool Has(std::string_view name) const;
        std::optional<std::string> Text(std::string_view name) const; // the last one given
        std::optional<int> Int(std::string_view name, int min) const;
        std::optional<float> PositiveFloat(std::string_view name) const;
        // The values of an option that takes several (the last one given).
        std::vector<std::string> Values(std::string_view name) const;
    };
    // Joins the values of an option that takes several in `given`.
    static constexpr char kValueSeparator = '\x1f';

    explicit CommandLine(std::string program) : program_(std::move(program)) {}

    CommandLine& Flag(std::string name, std::string help);
    CommandLine& Option(std::string name, std::string valueName, std::string help);
    // An option followed by `valueNames.size()` values ("--every N DIR").
    CommandLine& Option(std::string name, std::vector<std::string> valueNames, std::string help);
    // Positional arguments; `min` of them are required, at most `max` (-1: any number).
    CommandLine& Positionals(std::string valueName, int min, int max, std::string help);

    Parsed Parse(const std::vector<std::string>& arguments) const;
    // A whole decimal integer of at least `min`, for `option`.
    static int ParseInt(std::string_view option, const std::string& text, int min);
    std::string Usage() const;

private:
    struct Declared {
        std::string name;
        std::string valueName; // empty for a flag; the names of several joined by spaces
        std::string help;
        int values = 1; // for an option
    };
    const Declared* Find(std::string_view name) const;

    std::string program_;
    std::vector<Declared> declared_;
    std::string positionalName_;
    std::string positionalHelp_;
    int minPositionals_ = 0;
    int maxPositionals_ = 0;
};

} // namespace runner
