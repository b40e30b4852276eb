#pragma once
// Asset paths are relative to one assets root and must stay inside it.

#include <filesystem>
#include <string_view>

namespace engine {

class AssetPaths {
public:
    // The root in use: set explicitly, else $SANDBOX_ASSETS, else the
    // repository's assets folder this build was configured from.
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);

    // The absolute path of `relative` under the root. Throws
    // std::invalid_argument for absolute paths and for paths that leave the root.
    static std::filesystem::path Resolve(std::string_view relative);
    // The root-relative form of a path inside the root ("templates/pilkin.json").
    static std::string Relative(const std::filesystem::path& path);
};

} // namespace engine
