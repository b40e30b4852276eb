#pragma once
// Builds the objects of one file document into a scene, all or nothing: every
// problem is collected (file, JSON pointer, what was expected) and, if there
// is any, nothing built stays and SceneFileError is thrown. New objects wake
// (Awake, OnEnable) only once everything is built and every reference is set.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FileReadContext.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class SceneBuilder {
public:
    SceneBuilder(Scene& scene, std::string fileName);

    void SetParent(Transform* parent) { parent_ = parent; }
    // World pose for the single root (Instantiate).
    void SetRootPose(const Vector3& position, const Quaternion& rotation);
    void KeepFileIds(bool keep) { keepFileIds_ = keep; }
    void CheckOnly(bool check) { checkOnly_ = check; }
    void SetExternals(std::vector<Object*> externals) {
        context_.SetExternals(std::move(externals));
    }
    // Requires exactly one root object (templates).
    void RequireSingleRoot(bool require) { requireSingleRoot_ = require; }

    std::vector<SceneObject*> Build(const nlohmann::json& document);

private:
    struct Entry {
        SceneObject* object;
        const nlohmann::json* json;
        std::size_t index;
    };
    void CreateObjects(const nlohmann::json& objects);
    void ReadObjectHeader(SceneObject& object, const nlohmann::json& json);
    void ReadTransform(Transform& transform, const nlohmann::json& json);
    void LinkParents();
    void AddComponents(const Entry& entry);
    void ReadComponent(SceneObject& object, const nlohmann::json& json);
    std::vector<SceneObject*> Roots() const;

    Scene& scene_;
    std::string fileName_;
    FileReadContext context_;
    std::vector<Entry> entries_;
    Transform* parent_ = nullptr;
    std::optional<std::pair<Vector3, Quaternion>> rootPose_;
    bool keepFileIds_ = false;
    bool checkOnly_ = false;
    bool requireSingleRoot_ = false;
};

} // namespace engine
