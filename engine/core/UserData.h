#pragma once
// Where a program keeps what the player makes: $XDG_DATA_HOME/<app> when that
// is set to an absolute path, else ~/.local/share/<app>.

#include <filesystem>
#include <string_view>

namespace engine {

// Throws std::runtime_error when neither $XDG_DATA_HOME nor $HOME is usable.
std::filesystem::path UserDataFolder(std::string_view app);

} // namespace engine
