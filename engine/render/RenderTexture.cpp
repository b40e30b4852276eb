/*
 * Creates render textures through the asset cache and reads and writes references to them as JSON.
 * Named builds on Create and remembers the result under a prefixed key, so Read gives every
 * mention of one name the same texture. Sizes are judged when a texture is made, and Read turns
 * the exception into a context error.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/AssetCache.h"

namespace engine {

Ref<RenderTexture> RenderTexture::Create(int width, int height) {
    auto& texture = AssetCache::Current().Adopt(std::make_unique<RenderTexture>(width, height));
    texture.filterMode = FilterMode::Bilinear;
    texture.wrapMode = WrapMode::Clamp;
    return Ref<RenderTexture>(texture);
}

Ref<RenderTexture> RenderTexture::Named(const std::string& name, int width, int height) {
    const std::string key = "renderTexture:" + name;
    if (auto* cached = AssetCache::Current().Find<RenderTexture>(key)) {
        return Ref<RenderTexture>(cached);
    }
    // A refused size throws here, before anything is remembered, so the name stays free for a
    // later try.
    Ref<RenderTexture> texture = Create(width, height);
    texture->name = name;
    // This description is what Write puts out, in the form that Read accepts.
    texture->SetDescription({{"renderTexture", name}, {"width", width}, {"height", height}});
    AssetCache::Current().Remember(key, *texture);
    return texture;
}

void JsonCodec<Ref<RenderTexture>>::Read(const nlohmann::json& json, Ref<RenderTexture>& value,
                                         ReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    // A size that is no int is out of range, and Named refuses it.
    const auto size = [&json](const char* member) {
        // A missing size means 256. A new name with width "big" gives -1 by 256, which is refused
        // and leaves value as it was.
        return json.contains(member) ? detail::CheckedInteger<int>(json[member]).value_or(-1) : 256;
    };
    if (!json.is_object() || !json.contains("renderTexture") ||
        !json["renderTexture"].is_string()) {
        context.Error("expected a render texture {\"renderTexture\": \"name\", \"width\": w, "
                      "\"height\": h} or null");
        return;
    }
    try {
        value = RenderTexture::Named(json["renderTexture"].get<std::string>(), size("width"),
                                     size("height"));
    } catch (const std::exception& error) {
        context.Error(error.what());
    }
}

nlohmann::json JsonCodec<Ref<RenderTexture>>::Write(const Ref<RenderTexture>& value,
                                                    WriteContext&) {
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
