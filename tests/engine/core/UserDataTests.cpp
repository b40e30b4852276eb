/*
 * Checks which folder is chosen for user data from two environment variables. The variables belong
 * to the whole process, so each row of the table sets them under a guard object that restores the
 * earlier values when the row ends. Later rows and other tests then see the environment unchanged.
 */
#include "engine/core/UserData.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Sets the two variables for one case and puts them back afterwards.
class Environment {
public:
    Environment() : data_(Get("XDG_DATA_HOME")), home_(Get("HOME")) {}
    ~Environment() {
        Set("XDG_DATA_HOME", data_);
        Set("HOME", home_);
    }
    // A copy would restore the variables a second time, possibly over newer values.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // An empty optional removes the variable, which is not the same as setting it to an empty
    // string.
    static void Set(const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

private:
    static std::optional<std::string> Get(const char* name) {
        // The text is copied at once because a later setenv may invalidate the pointer that getenv
        // returned.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::optional<std::string> data_, home_;
};

TEST(UserDataTest, TheDataHomeWinsThenTheHomeFolder) {
    struct Case {
        std::optional<std::string> data, home;
        std::string expected; // empty: no folder
    };
    // A relative or empty data home is ignored in favour of the home folder; with neither variable
    // set the call throws.
    const Case cases[] = {
        {"/data", "/home/p", "/data/app"},
        {std::nullopt, "/home/p", "/home/p/.local/share/app"},
        {"relative", "/home/p", "/home/p/.local/share/app"},
        {"", "/home/p", "/home/p/.local/share/app"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Must come before the Set calls, or it would save the values of the case.
        const Environment saved;
        Environment::Set("XDG_DATA_HOME", c.data);
        Environment::Set("HOME", c.home);
        if (c.expected.empty()) {
            EXPECT_THROW(UserDataFolder("app"), std::runtime_error);
        } else {
            EXPECT_EQ(UserDataFolder("app"), c.expected) << c.data.value_or("(unset)");
        }
    }
}

} // namespace
} // namespace engine
