#pragma once
// Reading of every JSON file the program is handed (scenes, templates, data
// assets, scripts): a bounded regular-file read, then a parse that refuses
// nesting deeper than any real file needs, so that no later recursive walk of
// the document (writing, hashing, comparing) can run out of stack.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kJsonDepthCap = 64;

// Parses `text`; throws SceneFileError naming `name` for invalid JSON and for
// arrays or objects nested deeper than kJsonDepthCap.
nlohmann::json ParseJson(const std::string& text, const std::string& name);
// Reads (a regular file up to kTextFileCap) and parses `file`; throws
// SceneFileError naming `name`.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& name);

} // namespace engine
