#include "engine/core/AssetCache.h"

namespace engine {

AssetCache& AssetCache::Instance() {
    static AssetCache cache;
    return cache;
}

} // namespace engine
