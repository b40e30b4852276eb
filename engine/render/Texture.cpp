/*
 * Builds textures from PNG files, pixel arrays or a checker pattern, and reads and writes
 * references to them as JSON. Load() goes through the current asset cache by path, while Create()
 * and Checker() add a new texture on each call. SetPixels() is where pixel data is checked and the
 * version raised, which tells the GL side to upload again.
 */
#include "engine/render/Texture.h"

#include <stdexcept>

#include "engine/core/AssetCache.h"
#include "engine/core/AssetPaths.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture::Texture(Bitmap image) : image_(std::move(image)) {}

// Sets the size but leaves the pixel array empty.
Texture::Texture(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture width and height must be > 0");
    }
    image_.width = width;
    image_.height = height;
}

// Both checks come before the first write, so a throw leaves the old image and version intact. The
// product is taken in size_t to avoid int overflow.
void Texture::SetPixels(int w, int h, const std::vector<Color32>& pixels) {
    if (w <= 0 || h <= 0) {
        throw std::invalid_argument("texture width and height must be > 0");
    }
    if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        throw std::invalid_argument("pixels must hold width * height colours");
    }
    image_.width = w;
    image_.height = h;
    image_.pixels = pixels;
    MarkChanged();
}

Ref<Texture> Texture::Load(std::string_view assetPath) {
    const std::string key = "texture:" + std::string(assetPath);
    // A hit returns the same object to each caller, so changing its filter or wrap mode affects
    // them all.
    if (auto* cached = AssetCache::Current().Find<Texture>(key)) {
        return Ref<Texture>(cached);
    }
    const auto path = AssetPaths::Resolve(assetPath);
    auto& texture = AssetCache::Current().Adopt(std::make_unique<Texture>(LoadPng(path)));
    texture.name = std::string(assetPath);
    texture.SetDescription({{"asset", std::string(assetPath)}});
    // Remembered last, so a path that fails to resolve or decode leaves no entry and the next call
    // tries again.
    AssetCache::Current().Remember(key, texture);
    return Ref<Texture>(texture);
}

Ref<Texture> Texture::Create(int w, int h, const std::vector<Color32>& pixels) {
    auto texture = std::make_unique<Texture>(Bitmap());
    texture->SetPixels(w, h, pixels);
    return Ref<Texture>(AssetCache::Current().Adopt(std::move(texture)));
}

Ref<Texture> Texture::Checker(int w, int h, int cell, Color32 a, Color32 b) {
    if (cell <= 0) {
        throw std::invalid_argument("cell must be > 0");
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Cell coordinates with an odd sum get b. With cell 2, pixel (2, 0) gives 1 + 0 and is
            // b; (2, 2) gives 1 + 1 and is a.
            pixels[static_cast<std::size_t>(y * w + x)] = ((x / cell + y / cell) % 2) ? b : a;
        }
    }
    return Create(w, h, pixels);
}

// Adopted once into the process-wide cache, since the static reference outlives any single current
// cache.
Texture& Texture::White() {
    static Texture& white = AssetCache::Process().Adopt(
        std::make_unique<Texture>(Bitmap(1, 1, Color32(255, 255, 255))));
    return white;
}

// Null clears the value. Malformed input or a failed load is reported to the context and leaves
// the value as it was.
void JsonCodec<Ref<Texture>>::Read(const nlohmann::json& json, Ref<Texture>& value,
                                   ReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    if (json.is_object() && json.contains("renderTexture")) {
        Ref<RenderTexture> target;
        JsonCodec<Ref<RenderTexture>>::Read(json, target, context);
        value = target;
        return;
    }
    if (!json.is_object() || !json.contains("asset") || !json["asset"].is_string()) {
        context.Error("expected a texture {\"asset\": \"path.png\"}, a render texture "
                      "{\"renderTexture\": \"name\", ...} or null");
        return;
    }
    try {
        value = Texture::Load(json["asset"].get<std::string>());
    } catch (const std::exception& error) {
        ReadContext::Scope scope(context, "asset");
        context.Error(error.what());
    }
}

// A texture without a description writes null, just as an empty reference does.
nlohmann::json JsonCodec<Ref<Texture>>::Write(const Ref<Texture>& value, WriteContext&) {
    return value ? value->description() : nlohmann::json();
}

} // namespace engine
