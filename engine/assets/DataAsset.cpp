/*
 * Turns a JSON file into a reflected configuration object and keeps it in a process-wide cache. On
 * a cache miss, Load parses the file, lets Read create the named type and fill its fields,
 * resolves references, and stores the asset only if no problem was recorded.
 */
#include "engine/assets/DataAsset.h"

#include <map>
#include <memory>

#include "engine/assets/FileReadContext.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/AssetPaths.h"

namespace engine {

const TypeInfo& DataAsset::StaticType() {
    static const TypeInfo& type = DefineType<DataAsset, Object>(
        "DataAsset", 0, [](TypeBuilder<DataAsset>& t) { t.Factory(nullptr); });
    return type;
}

std::unique_ptr<DataAsset> DataAsset::Read(const nlohmann::json& document, ReadContext& context) {
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        context.Error("expected a data asset {\"type\": name, fields...}");
        return nullptr;
    }
    const std::string typeName = document["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // IsA must hold before the static_cast below, which does no check of its own.
    if (!type || !type->IsA(StaticType()) || type->IsAbstract()) {
        ReadContext::Scope scope(context, "type");
        context.Error("unknown data asset type \"" + typeName + "\"");
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->Create().release()));
    for (const auto& [key, value] : document.items()) {
        if (key == "type") {
            continue;
        }
        ReadContext::Scope scope(context, key);
        const FieldInfo* field = type->FindField(key);
        // A bad field is recorded and skipped, so Read can return a partly filled asset; the
        // caller has to look at the context's problems.
        if (!field || !field->stored) {
            context.Error("unknown field \"" + key + "\" of " + typeName);
            continue;
        }
        field->read(*asset, value, context);
    }
    return asset;
}

Ref<DataAsset> DataAsset::Load(std::string_view assetPath) {
    static std::map<std::string, std::unique_ptr<DataAsset>> cache;
    const std::filesystem::path file = AssetPaths::Resolve(assetPath);
    // Paths that resolve to the same file share one key, and so one asset.
    const std::string key = AssetPaths::Relative(file);
    if (auto it = cache.find(key); it != cache.end()) {
        return Ref<DataAsset>(it->second.get());
    }
    FileReadContext context(key);
    std::unique_ptr<DataAsset> asset = Read(SceneFile::Parse(file, key), context);
    // No objects are registered in this context, so a {"ref": id} is reported as dangling; a data
    // asset can refer to assets or null.
    context.ResolveReferences();
    // Where Read returns nullptr it has recorded a problem first, so this check also guards the
    // dereference below.
    if (!context.problems().empty()) {
        throw SceneFileError(context.problems());
    }
    asset->path_ = key;
    DataAsset& stored = *asset;
    cache.emplace(key, std::move(asset));
    return Ref<DataAsset>(&stored);
}

} // namespace engine
