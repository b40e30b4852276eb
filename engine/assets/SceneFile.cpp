/*
 * Joins the parts that turn files into scenes and scenes into files. Load resolves a path, Parse
 * reads it through ReadJsonFile and Build runs a SceneBuilder; Save goes the other way through
 * Write and ToText. No state is kept between calls.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/FileReadContext.h"
#include "engine/assets/FileWriteContext.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/Scene.h"

namespace engine {

std::vector<SceneObject*> SceneFile::Build(Scene& scene, const nlohmann::json& document,
                                           const std::string& fileName, Transform* parent) {
    SceneBuilder builder(scene, fileName);
    builder.SetParent(parent);
    // Objects from a scene file keep their file ids, which the template copies do not ask for.
    builder.KeepFileIds(true);
    return builder.Build(document);
}

nlohmann::json SceneFile::Parse(const std::filesystem::path& file, const std::string& fileName) {
    return ReadJsonFile(file, fileName);
}

std::vector<SceneObject*> SceneFile::Load(Scene& scene, const std::string& path,
                                          bool allowOutsideAssets) {
    std::filesystem::path file;
    try {
        file = AssetPaths::Resolve(path);
    } catch (const std::invalid_argument& error) {
        // A path that Resolve refuses is used as given only if the caller allows it; otherwise the
        // refusal becomes a SceneFileError.
        if (!allowOutsideAssets) {
            throw SceneFileError({path + ": " + error.what()});
        }
        file = std::filesystem::path(path);
    }
    return Build(scene, Parse(file, path), path);
}

void SceneFile::Check(const nlohmann::json& document, const std::string& fileName) {
    // The scratch scene ends with this call. A bad document shows as the SceneFileError from
    // Build, so a normal return means no problem was found.
    Scene scratch;
    SceneBuilder builder(scratch, fileName);
    builder.CheckOnly(true);
    builder.Build(document);
}

nlohmann::json SceneFile::Write(const std::vector<SceneObject*>& roots) {
    FileWriteContext context(roots);
    return context.WriteDocument();
}

nlohmann::json SceneFile::Write(const Scene& scene) {
    std::vector<SceneObject*> roots;
    for (Transform* root : scene.roots()) {
        roots.push_back(&root->sceneObject());
    }
    return Write(roots);
}

std::string SceneFile::ToText(const nlohmann::json& document) {
    return document.dump(2) + "\n";
}

void SceneFile::Save(const Scene& scene, const std::filesystem::path& file) {
    // The text is complete before WriteWholeFile is called, so a failure while making it leaves
    // the file alone.
    WriteWholeFile(file, ToText(Write(scene)));
}

} // namespace engine
