/*
 * Hands out the current cache through a borrowed pointer, which must be reset before the cache it
 * points to dies.
 */
#include "engine/core/AssetCache.h"

namespace engine {

namespace {
AssetCache* current = nullptr;
} // namespace

AssetCache& AssetCache::Current() {
    return current ? *current : Process();
}

AssetCache& AssetCache::Process() {
    static AssetCache cache;
    return cache;
}

void AssetCache::SetCurrent(AssetCache* cache) {
    current = cache;
}

} // namespace engine
