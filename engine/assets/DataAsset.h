#pragma once
// A stored configuration object: a JSON file {"type": "ConfigObjectsCount",
// "field": value, ...} naming a registered DataAsset class and its fields.
// Loaded once through Load and kept for the process.

#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class DataAsset : public Asset {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }

    // The cached asset at an assets-relative path; throws SceneFileError.
    static Ref<DataAsset> Load(std::string_view assetPath);
    // Builds an asset from a parsed document; problems go to `context`.
    static std::unique_ptr<DataAsset> Read(const nlohmann::json& document, ReadContext& context);

    const std::string& path() const { return path_; }
    nlohmann::json Describe() const override { return {{"asset", path_}}; }

private:
    std::string path_;
};

// Declares the reflection entry points of a data asset class.
#define ENGINE_DATA_ASSET(Class, Base)                                                             \
public:                                                                                            \
    using Super = Base;                                                                            \
    static const ::engine::TypeInfo& StaticType();                                                 \
    const ::engine::TypeInfo& GetType() const override {                                           \
        return StaticType();                                                                       \
    }

} // namespace engine
