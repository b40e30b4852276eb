#pragma once
// A texture a camera renders into (colour RGBA8 with a 16-bit depth buffer)
// and that materials can show like any other texture. Its pixels live on the
// GPU only; `ReadPixels` of the render system reads them back.

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}

    // A new render texture owned by the asset cache; throws
    // std::invalid_argument unless both sizes are > 0.
    static Ref<RenderTexture> Create(int width, int height);
};

} // namespace engine
