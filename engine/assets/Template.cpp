/*
 * Loads template documents once and builds copies from them. Load parses a file, tries it out in a
 * scratch scene and caches the document, from which Instantiate builds in the current world's
 * scene through BuildCopy. A live object is copied the same way: it is first written to a
 * document, and the outside objects it refers to are passed along as externals.
 */
#include "engine/assets/Template.h"

#include <map>
#include <memory>
#include <set>

#include "engine/assets/FileWriteContext.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/AssetPaths.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
struct TemplateCache {
    std::map<std::string, std::unique_ptr<Template>> loaded;
    std::set<std::string> loading; // guards against templates that contain themselves
};

TemplateCache& Cache() {
    static TemplateCache cache;
    return cache;
}

SceneObject& BuildCopy(const nlohmann::json& document, const std::string& fileName,
                       Transform* parent, const Vector3* position, const Quaternion* rotation,
                       std::vector<Object*> externals = {}) {
    SceneBuilder builder(World::Current().scene(), fileName);
    builder.SetParent(parent);
    builder.RequireSingleRoot(true);
    builder.SetExternals(std::move(externals));
    if (position && rotation) {
        builder.SetRootPose(*position, *rotation);
    }
    // The list has a front because RequireSingleRoot makes Build throw unless there is exactly one
    // root, and this builder is not set to check only.
    return *builder.Build(document).front();
}
} // namespace

Template::Template(std::string path, nlohmann::json document)
    : path_(std::move(path)), document_(std::move(document)) {}

Ref<Template> Template::Load(std::string_view assetPath) {
    const std::filesystem::path file = AssetPaths::Resolve(assetPath);
    // Made from the resolved file and not from the text passed in, so spellings that resolve alike
    // share one entry.
    const std::string key = AssetPaths::Relative(file);
    TemplateCache& cache = Cache();
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) {
        return Ref<Template>(it->second.get());
    }
    // If the trial build below loads A again while A is still loading, the key is already in the
    // set and this throws instead of recursing without end.
    if (!cache.loading.insert(key).second) {
        throw std::invalid_argument("template \"" + key + "\" contains itself");
    }
    try {
        nlohmann::json document = SceneFile::Parse(file, key);
        Scene scratch;
        SceneBuilder checker(scratch, key);
        checker.CheckOnly(true);
        checker.RequireSingleRoot(true);
        checker.Build(document);
        cache.loading.erase(key);
        auto loaded = std::make_unique<Template>(key, std::move(document));
        // Taken before the pointer moves into the map; the template itself stays where it is.
        Template& stored = *loaded;
        cache.loaded.emplace(key, std::move(loaded));
        return Ref<Template>(&stored);
    } catch (...) {
        // Without this, a template that failed once would be reported as containing itself on the
        // next try.
        cache.loading.erase(key);
        throw;
    }
}

void Template::ClearCache() {
    Cache().loaded.clear();
}

SceneObject& Instantiate(const Template& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    SceneObject& root =
        BuildCopy(original.document(), original.path(), parent, &position, &rotation);
    root.SetTemplatePath(original.path());
    return root;
}

SceneObject& Instantiate(const Template& original, Transform* parent) {
    SceneObject& root = BuildCopy(original.document(), original.path(), parent, nullptr, nullptr);
    root.SetTemplatePath(original.path());
    return root;
}

SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    // The writer takes pointers to non-const objects, hence the cast.
    FileWriteContext writer({const_cast<SceneObject*>(&original)});
    writer.CollectExternals(true);
    const nlohmann::json document = writer.WriteDocument();
    return BuildCopy(document, original.name(), parent, &position, &rotation, writer.externals());
}

// The copy takes the original's world pose even under another parent, unlike the template
// overload, which uses the stored pose.
SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    const Transform& transform = original.transform();
    return Instantiate(original, transform.position(), transform.rotation(), parent);
}

} // namespace engine
