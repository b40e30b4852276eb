#pragma once
// JSON scene and template files:
// {"objects": [{"id": "1", "name": "Floor", "tag": "Background", "layer": 0,
//   "active": true, "parent": "0",
//   "transform": {"position": [x,y,z], "rotation": [x,y,z,w] or {"euler": [x,y,z]},
//                 "scale": [x,y,z]},
//   "components": [{"type": "BoxCollider", "enabled": true, "size": [1,1,1]}]}]}
// Objects are listed parents first. References are {"ref": id} (the object, or
// the component of the field's type on it) or {"ref": id, "component": Type};
// assets are {"asset": path} or built-in descriptions. Only values that differ
// from a component's constructor defaults are stored.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SceneFileError.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class SceneFile {
public:
    // Builds every object of the file into `scene`, all or nothing; `fileName`
    // names the file in errors. Returns the new roots (file order).
    static std::vector<SceneObject*> Build(Scene& scene, const nlohmann::json& document,
                                           const std::string& fileName,
                                           Transform* parent = nullptr);
    // Reads, parses and builds an assets-relative file (or, for paths the user
    // names on the command line, a file anywhere: `allowOutsideAssets`).
    static std::vector<SceneObject*> Load(Scene& scene, const std::string& path,
                                          bool allowOutsideAssets = false);
    // Reads and parses a file without building it.
    static nlohmann::json Parse(const std::filesystem::path& file, const std::string& fileName);
    // Checks a document by building it into a scratch scene.
    static void Check(const nlohmann::json& document, const std::string& fileName);

    // The file form of the hierarchies below `roots` (all of a scene's roots
    // for a scene file).
    static nlohmann::json Write(const std::vector<SceneObject*>& roots);
    static nlohmann::json Write(const Scene& scene);
    // Stable text of a document: two-space indentation and a final newline.
    static std::string ToText(const nlohmann::json& document);
    static void Save(const Scene& scene, const std::filesystem::path& file);
};

} // namespace engine
