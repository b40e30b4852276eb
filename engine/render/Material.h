#pragma once
// How a surface is shaded: lit (one directional light plus ambient) or unlit,
// opaque or alpha-blended; a main colour multiplied with the main texture
// (sampled at uv * scale + offset) and the vertex colours, plus an emission
// colour added on top. Named properties ("_Color", "_MainTex",
// "_EmissionColor") reach the same fields; other names are kept as extra
// properties for scripts.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
public:
    std::string name;
    Color color = Color::white();
    Ref<Texture> mainTexture; // empty: plain white
    Vector2 mainTextureOffset{0.0f, 0.0f};
    Vector2 mainTextureScale{1.0f, 1.0f};
    Color emissionColor = Color::black();
    bool lit = true;
    bool transparent = false;
    int renderQueue = 0; // among transparent surfaces, lower draws first

    Material() = default;

    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const; // black when unknown
    void SetTexture(std::string_view property, Ref<Texture> texture);
    Ref<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    void SetTextureScale(std::string_view property, const Vector2& scale);
    bool HasProperty(std::string_view property) const;

    // Copies every setting of `other` (the name too).
    void CopyPropertiesFrom(const Material& other);

    // A new material owned by the asset cache; a copy of `source` when given.
    static Ref<Material> Create(const Material* source = nullptr);
    // The grey lit material renderers without one draw with.
    static Material& Default();

    // Scene-file form: {"material": {"color": [...], "lit": true, ...}}; the
    // description it was read from while its settings are still the same.
    nlohmann::json Describe() const;
    // Throws std::invalid_argument naming the bad member.
    static Ref<Material> FromDescription(const nlohmann::json& properties);

private:
    nlohmann::json DescribeSettings() const;

    nlohmann::json source_;         // the properties it was read from, if any
    nlohmann::json sourceSettings_; // DescribeSettings() right after reading
    std::map<std::string, Color, std::less<>> extraColors_;
    std::map<std::string, Ref<Texture>, std::less<>> extraTextures_;
};

template <> struct JsonCodec<Ref<Material>> {
    static void Read(const nlohmann::json& json, Ref<Material>& value, ReadContext& context);
    static nlohmann::json Write(const Ref<Material>& value, WriteContext& context);
};

} // namespace engine
