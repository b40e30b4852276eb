/*
 * Turns JSON text or a JSON file into a document and reports failures as SceneFileError.
 * ReadJsonFile reads the text under a size cap and hands it to ParseJson, which watches the
 * nesting while it parses and so stops before the deep part is built.
 */
#include "engine/assets/JsonFile.h"

#include "engine/assets/SceneFileError.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace {
struct TooDeep {};
} // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& name) {
    // The callback sees the depth of the container being opened (0 at the top).
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // With a cap of 64, nested containers open at depths 0 to 63, and the 65th, at depth 64,
        // is refused.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kJsonDepthCap) {
            // Returning false would only drop this container and let the parse go on, so an
            // exception is needed to end it.
            throw TooDeep{};
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        throw SceneFileError(
            {name + ": nested deeper than " + std::to_string(kJsonDepthCap) + " levels"});
    } catch (const nlohmann::json::parse_error& error) {
        throw SceneFileError(
            {name + ": not valid JSON (byte " + std::to_string(error.byte) + "): " + error.what()});
    } catch (const nlohmann::json::exception& error) {
        // A number past a double's range ("1e400") is refused outside parse_error.
        throw SceneFileError({name + ": not valid JSON: " + error.what()});
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& name) {
    std::string text;
    try {
        text = ReadRegularFile(file, name, kTextFileCap);
    } catch (const std::runtime_error& error) {
        throw SceneFileError({error.what()});
    }
    return ParseJson(text, name);
}

} // namespace engine
