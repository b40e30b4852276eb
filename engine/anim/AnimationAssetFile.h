#pragma once
// Shared reading of the animation asset files (clips and controllers): each is
// one JSON object whose members are checked against the ones its kind knows,
// every problem reported with the file and JSON pointer, and nothing loaded
// when there is any. Loaded assets are cached for the process by path.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/FileReadContext.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/AssetCache.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Ref.h"
#include "engine/reflect/JsonCodec.h"

namespace engine::detail {

// False (with an error) unless `json` is an object; reports members outside `known`.
bool ExpectMembers(const nlohmann::json& json, std::initializer_list<std::string_view> known,
                   const char* what, ReadContext& context);

// Reads `member` into `field` when present.
template <typename T>
void ReadMember(const nlohmann::json& json, const char* member, T& field, ReadContext& context) {
    if (json.contains(member)) {
        ReadContext::Scope scope(context, member);
        JsonCodec<T>::Read(json[member], field, context);
    }
}

// Calls `each(element)` for every element of the array `member` (absent: none).
void ForEachElement(const nlohmann::json& json, const char* member, ReadContext& context,
                    const std::function<void(const nlohmann::json&)>& each);

// The cached asset of `path`, else one built by `read(document, context)`;
// throws SceneFileError listing every problem of the file.
template <typename T>
Ref<T> LoadAnimationAsset(
    std::string_view path,
    const std::function<std::unique_ptr<T>(const nlohmann::json&, ReadContext&)>& read) {
    const std::filesystem::path file = AssetPaths::Resolve(path);
    const std::string key = AssetPaths::Relative(file);
    if (T* cached = AssetCache::Current().Find<T>("anim:" + key)) {
        return Ref<T>(cached);
    }
    FileReadContext context(key);
    std::unique_ptr<T> asset = read(SceneFile::Parse(file, key), context);
    if (!context.problems().empty()) {
        throw SceneFileError(context.problems());
    }
    asset->SetDescription({{"asset", key}});
    T& kept = AssetCache::Current().Adopt(std::move(asset));
    AssetCache::Current().Remember("anim:" + key, kept);
    return Ref<T>(kept);
}

// {"asset": path} through `load`, or null; problems go to `context`.
template <typename T>
void ReadAssetReference(const nlohmann::json& json, Ref<T>& value, ReadContext& context,
                        Ref<T> (*load)(std::string_view), const char* what) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    if (!json.is_object() || json.size() != 1 || !json.contains("asset") ||
        !json["asset"].is_string()) {
        context.Error(std::string("expected ") + what + " {\"asset\": path} or null");
        return;
    }
    try {
        value = load(json["asset"].get<std::string>());
    } catch (const SceneFileError& error) {
        context.Error("the asset \"" + json["asset"].get<std::string>() + "\" does not load:\n" +
                      error.what());
    } catch (const std::exception& error) {
        context.Error(error.what());
    }
}

} // namespace engine::detail
