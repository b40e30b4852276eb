/*
 * Turns asset paths into absolute ones and back, measured against a single stored root. Resolve
 * rejects paths that are not relative, then canonicalises and checks where the result really lies.
 * Relative goes the other way but makes no such check, so an outside path comes back with leading
 * ".." parts.
 */
#include "engine/core/AssetPaths.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
std::filesystem::path& RootStorage() {
    // Runs once, on first use; later changes to the environment variable have no effect, while
    // SetRoot replaces the stored value.
    static std::filesystem::path root = [] {
        if (const char* fromEnvironment = std::getenv("SANDBOX_ASSETS")) {
            return std::filesystem::path(fromEnvironment);
        }
        return std::filesystem::path(SANDBOX_ASSETS_DIR);
    }();
    return root;
}

// Compares whole path components, so /data/assets2 is not inside /data/assets although the text
// matches. The root itself counts as inside.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}
} // namespace

const std::filesystem::path& AssetPaths::Root() {
    return RootStorage();
}

void AssetPaths::SetRoot(const std::filesystem::path& root) {
    RootStorage() = root;
}

std::filesystem::path AssetPaths::Resolve(std::string_view relative) {
    const std::filesystem::path requested(relative);
    // The root name test catches Windows paths such as C:x, which are not absolute yet would
    // replace the root when joined.
    if (relative.empty() || requested.is_absolute() || requested.has_root_name()) {
        throw std::invalid_argument("asset path \"" + std::string(relative) +
                                    "\" must be relative to the assets root");
    }
    // The root is canonicalised too, or one reached through a symbolic link would not be a prefix
    // of the resolved path.
    const std::filesystem::path root = std::filesystem::weakly_canonical(Root());
    // Resolve symbolic links and "..", then require the result to stay inside.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(root / requested);
    if (!IsInside(resolved, root)) {
        throw std::invalid_argument("asset path \"" + std::string(relative) +
                                    "\" leaves the assets root");
    }
    return resolved;
}

std::string AssetPaths::Relative(const std::filesystem::path& path) {
    const std::filesystem::path root = std::filesystem::weakly_canonical(Root());
    return std::filesystem::weakly_canonical(path).lexically_relative(root).generic_string();
}

} // namespace engine
