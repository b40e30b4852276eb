#pragma once
// A scratch assets root for animation file tests: files are written under a
// temporary folder that is the assets root while the fixture lives.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetPaths.h"

namespace engine {

class AnimationAssetRoot {
public:
    explicit AnimationAssetRoot(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / name), previous_(AssetPaths::Root()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "anim");
        AssetPaths::SetRoot(root_);
    }
    ~AnimationAssetRoot() { AssetPaths::SetRoot(previous_); }
    AnimationAssetRoot(const AnimationAssetRoot&) = delete;
    AnimationAssetRoot& operator=(const AnimationAssetRoot&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative) << text;
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

} // namespace engine
