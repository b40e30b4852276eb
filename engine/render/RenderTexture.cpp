#include "engine/render/RenderTexture.h"

#include "engine/render/AssetCache.h"

namespace engine {

Ref<RenderTexture> RenderTexture::Create(int width, int height) {
    auto& texture = AssetCache::Instance().Adopt(std::make_unique<RenderTexture>(width, height));
    texture.filterMode = FilterMode::Bilinear;
    texture.wrapMode = WrapMode::Clamp;
    return Ref<RenderTexture>(texture);
}

} // namespace engine
