/*
 * Holds the one AssetCache, constructed on the first Instance() call.
 */
#include "engine/render/AssetCache.h"

namespace engine {

AssetCache& AssetCache::Instance() {
    static AssetCache cache;
    return cache;
}

} // namespace engine
