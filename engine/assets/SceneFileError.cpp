/*
 * Joins all problems into one what() text, a line for each, and keeps the list.
 */
#include "engine/assets/SceneFileError.h"

namespace engine {

namespace {
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += line;
    }
    return joined;
}
} // namespace

// The base is initialised first, so JoinLines reads the list before it is moved.
SceneFileError::SceneFileError(std::vector<std::string> problems)
    : std::runtime_error(JoinLines(problems)), problems_(std::move(problems)) {}

} // namespace engine
