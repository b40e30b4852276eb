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
    // The render texture called `name`, made at the given size on first use,
    // so that a camera and a material in one file can share it (later sizes
    // for the same name are ignored).
    static Ref<RenderTexture> Named(const std::string& name, int width, int height);
};

// {"renderTexture": "name", "width": w, "height": h}; null for none.
template <> struct JsonCodec<Ref<RenderTexture>> {
    static void Read(const nlohmann::json& json, Ref<RenderTexture>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<RenderTexture>& value, WriteContext& context);
};

} // namespace engine
