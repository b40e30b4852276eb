/*
 * Maps property names onto material fields and converts materials to and from scene JSON, sharing
 * equal ones through the asset cache. The codec hands a description to FromDescription, which
 * checks it, reads it into a temporary, then either finds a cached material with the same settings
 * or creates and remembers a new one. DescribeSettings ties this together: its output is the cache
 * key, the snapshot kept beside the source description, and the written form once the settings
 * differ from that snapshot.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/AssetCache.h"

namespace engine {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kEmission = "_EmissionColor";

// A scene-file read that reports through exceptions instead of a context.
class ThrowingReadContext : public ReadContext {
public:
    // Throwing ends the read at the first bad member. The message is built before the open scopes
    // unwind, so pointer() still refers to that member.
    void Error(const std::string& message) override {
        throw std::invalid_argument(pointer() + ": " + message);
    }
    void ReadReference(const nlohmann::json&, const TypeInfo*,
                       std::function<bool(Object*)>) override {
        throw std::invalid_argument(pointer() + ": materials hold no object references");
    }
};

// An absent member leaves the field at its initial value. The contains check has to come first,
// because operator[] on a const json object must not be given a missing key.
template <typename T>
void ReadMember(const nlohmann::json& json, const char* member, T& field,
                ThrowingReadContext& context) {
    if (json.contains(member)) {
        ReadContext::Scope scope(context, member);
        JsonCodec<T>::Read(json[member], field, context);
    }
}
} // namespace

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kColor) {
        color = value;
    } else if (property == kEmission) {
        emissionColor = value;
    } else {
        // Storing needs an owned std::string key; the lookups search by string_view directly,
        // which the map's std::less<> allows.
        extraColors_[std::string(property)] = value;
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) {
        return color;
    }
    if (property == kEmission) {
        return emissionColor;
    }
    const auto found = extraColors_.find(property);
    return found == extraColors_.end() ? Color::black() : found->second;
}

void Material::SetTexture(std::string_view property, Ref<Texture> texture) {
    if (property == kMainTex) {
        mainTexture = std::move(texture);
    } else {
        extraTextures_[std::string(property)] = std::move(texture);
    }
}

Ref<Texture> Material::GetTexture(std::string_view property) const {
    if (property == kMainTex) {
        return mainTexture;
    }
    const auto found = extraTextures_.find(property);
    return found == extraTextures_.end() ? Ref<Texture>() : found->second;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    if (property != kMainTex) {
        throw std::invalid_argument("texture offsets exist for \"_MainTex\" only");
    }
    mainTextureOffset = offset;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
    if (property != kMainTex) {
        throw std::invalid_argument("texture scales exist for \"_MainTex\" only");
    }
    mainTextureScale = scale;
}

// The three built-in names count as present even with no main texture set. Another name counts
// once a colour or texture was stored under it, even an empty texture.
bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kMainTex || property == kEmission ||
           extraColors_.count(property) || extraTextures_.count(property);
}

// Leaves source_ and sourceSettings_ alone, so a copy describes itself by its current settings. A
// new field must be added here, or Create and FromDescription would lose its value. Textures are
// copied as references and stay shared.
void Material::CopyPropertiesFrom(const Material& other) {
    name = other.name;
    color = other.color;
    mainTexture = other.mainTexture;
    mainTextureOffset = other.mainTextureOffset;
    mainTextureScale = other.mainTextureScale;
    emissionColor = other.emissionColor;
    lit = other.lit;
    transparent = other.transparent;
    renderQueue = other.renderQueue;
    extraColors_ = other.extraColors_;
    extraTextures_ = other.extraTextures_;
}

// Gives a separate material, so changing it leaves `source` and its other users as they were.
Ref<Material> Material::Create(const Material* source) {
    auto& material = AssetCache::Current().Adopt(std::make_unique<Material>());
    if (source) {
        material.CopyPropertiesFrom(*source);
    }
    return Ref<Material>(material);
}

Material& Material::Default() {
    // Built once, on the first call. It is adopted by Process() rather than Current() because the
    // static reference is handed out again by later calls and the material has to outlive them.
    static Material& fallback = []() -> Material& {
        auto& material = AssetCache::Process().Adopt(std::make_unique<Material>());
        material.name = "Default";
        material.color = Color(0.8f, 0.8f, 0.8f);
        return material;
    }();
    return fallback;
}

nlohmann::json Material::Describe() const {
    nlohmann::json settings = DescribeSettings();
    // Compares values instead of tracking edits: a material read from {"lit": false} is written
    // back just so, gains the full settings once lit becomes true, and returns to the short form
    // if lit is set back.
    if (!source_.is_null() && settings == sourceSettings_) {
        return {{"material", source_}};
    }
    return {{"material", std::move(settings)}};
}

// Colour, lit and transparent are written in full; the rest is left out at its default. Those
// defaults must match the field initializers in the header, since a reader fills an absent member
// from there. Extra colours and textures are not included.
nlohmann::json Material::DescribeSettings() const {
    struct NoRefs : WriteContext {
        nlohmann::json WriteReference(const Object*) override { return nullptr; }
    } context;
    nlohmann::json properties = {
        {"color", JsonCodec<Color>::Write(color, context)},
        {"lit", lit},
        {"transparent", transparent},
    };
    if (!name.empty()) {
        properties["name"] = name;
    }
    if (mainTexture) {
        properties["mainTexture"] = JsonCodec<Ref<Texture>>::Write(mainTexture, context);
    }
    if (mainTextureOffset != Vector2(0.0f, 0.0f)) {
        properties["mainTextureOffset"] = JsonCodec<Vector2>::Write(mainTextureOffset, context);
    }
    if (mainTextureScale != Vector2(1.0f, 1.0f)) {
        properties["mainTextureScale"] = JsonCodec<Vector2>::Write(mainTextureScale, context);
    }
    if (emissionColor != Color::black()) {
        properties["emissionColor"] = JsonCodec<Color>::Write(emissionColor, context);
    }
    if (renderQueue != 0) {
        properties["renderQueue"] = renderQueue;
    }
    return properties;
}

Ref<Material> Material::FromDescription(const nlohmann::json& properties) {
    if (!properties.is_object()) {
        throw std::invalid_argument("material must be a JSON object");
    }
    static const char* const known[] = {
        "name",          "color", "mainTexture", "mainTextureOffset", "mainTextureScale",
        "emissionColor", "lit",   "transparent", "renderQueue"};
    // Rejecting unknown names makes a misspelt "colour" an error instead of a silently ignored
    // setting. A new setting needs an entry in this list, a ReadMember call and a line in
    // DescribeSettings; without the last, materials differing in that setting alone would share
    // one cache entry.
    for (const auto& [key, value] : properties.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            throw std::invalid_argument("unknown material property '" + key + "'");
        }
    }
    Material read;
    ThrowingReadContext context;
    ReadMember(properties, "name", read.name, context);
    ReadMember(properties, "color", read.color, context);
    ReadMember(properties, "mainTexture", read.mainTexture, context);
    ReadMember(properties, "mainTextureOffset", read.mainTextureOffset, context);
    ReadMember(properties, "mainTextureScale", read.mainTextureScale, context);
    ReadMember(properties, "emissionColor", read.emissionColor, context);
    ReadMember(properties, "lit", read.lit, context);
    ReadMember(properties, "transparent", read.transparent, context);
    ReadMember(properties, "renderQueue", read.renderQueue, context);
    // The key is built from the validated values, never from the raw description.
    const std::string key = "material:" + read.DescribeSettings().dump();
    // Descriptions that spell the same settings differently meet here: {} and {"lit": true} both
    // yield the default settings and so the same key. The name is part of the key, so equal
    // settings under two names stay two materials.
    if (auto* cached = AssetCache::Current().Find<Material>(key)) {
        return Ref<Material>(cached);
    }
    Ref<Material> material = Create(&read);
    // Set after Create, which does not copy these two. The snapshot must be taken before anyone
    // can edit the material, or Describe would mistake edited settings for the ones read.
    material->source_ = properties;
    material->sourceSettings_ = material->DescribeSettings();
    AssetCache::Current().Remember(key, *material);
    return material;
}

void JsonCodec<Ref<Material>>::Read(const nlohmann::json& json, Ref<Material>& value,
                                    ReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    // The size test refuses extra members beside "material".
    if (!json.is_object() || !json.contains("material") || json.size() != 1) {
        context.Error("expected a material {\"material\": {\"color\": [r, g, b, a], ...}} or null");
        return;
    }
    try {
        value = Material::FromDescription(json["material"]);
    } catch (const std::exception& error) {
        // The scope adds "material" to the path of the reported error. `value` keeps its earlier
        // content, because the assignment above did not happen.
        ReadContext::Scope scope(context, "material");
        context.Error(error.what());
    }
}

nlohmann::json JsonCodec<Ref<Material>>::Write(const Ref<Material>& value, WriteContext&) {
    return value ? value->Describe() : nlohmann::json();
}

} // namespace engine
