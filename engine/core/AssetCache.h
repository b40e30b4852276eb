#pragma once
// Keeps assets (meshes, materials, textures, sprites, fonts, clips, animation
// data) alive and finds the ones already made from the same description, so
// that a scene file naming "sprites/crate.png" twice shares one texture. Each
// world owns a cache, so what one world loads, makes or changes (a shared
// material's colour, say) the other never sees, and it is freed with the
// world; the process's cache holds the built-in defaults every world shares
// and what is made while no world is current. It sits in core because
// render, ui, anim and audio all keep their assets here.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetCache {
public:
    AssetCache() = default;
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // The current world's cache, or the process's while no world is current.
    static AssetCache& Current();
    // Lives for the process: the built-in defaults.
    static AssetCache& Process();
    // The world making itself current passes its cache (nullptr: the process's).
    static void SetCurrent(AssetCache* cache);

    // Takes ownership for as long as the cache lives.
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
