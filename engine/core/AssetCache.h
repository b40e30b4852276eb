#pragma once
// Keeps assets (meshes, materials, textures, sprites, fonts, clips, animation
// data) alive for the process and finds the ones already made from the same
// description, so that a scene file naming "sprites/crate.png" twice shares one
// texture. It sits in core because render, ui, anim and audio all keep their
// assets here; every world of the process shares it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetCache {
public:
    static AssetCache& Instance();

    // Takes ownership for the rest of the process.
    template <typename T> T& Adopt(std::unique_ptr<T> asset) {
        T& kept = *asset;
        owned_.push_back(std::move(asset));
        return kept;
    }
    // The asset remembered under `key` (a canonical description), or nullptr.
    template <typename T> T* Find(const std::string& key) const {
        const auto found = byKey_.find(key);
        return found == byKey_.end() ? nullptr : dynamic_cast<T*>(found->second);
    }
    void Remember(const std::string& key, Object& asset) { byKey_[key] = &asset; }

private:
    std::vector<std::unique_ptr<Object>> owned_;
    std::map<std::string, Object*> byKey_;
};

} // namespace engine
