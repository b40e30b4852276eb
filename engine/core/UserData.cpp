/*
 * Picks the per-program data folder from the environment, trying XDG_DATA_HOME before HOME. It
 * only builds the path and does not create the folder.
 */
#include "engine/core/UserData.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Relative values are ignored, as the XDG rules ask.
const char* AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty value fails the slash test too, so it counts as unset.
    return value != nullptr && value[0] == '/' ? value : nullptr;
}
} // namespace

std::filesystem::path UserDataFolder(std::string_view app) {
    if (const char* data = AbsoluteVariable("XDG_DATA_HOME")) {
        return std::filesystem::path(data) / app;
    }
    if (const char* home = AbsoluteVariable("HOME")) {
        return std::filesystem::path(home) / ".local/share" / app;
    }
    throw std::runtime_error("no folder for saved data: neither $XDG_DATA_HOME nor $HOME is set");
}

} // namespace engine
