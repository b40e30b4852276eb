#pragma once
// A stored object hierarchy (a template file) from which copies are built.
// Loaded once, checked in full when loaded, and kept for the process.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

class Template final : public Asset {
public:
    Template(std::string path, nlohmann::json document);

    // The cached template at an assets-relative path; throws SceneFileError
    // (bad file) or std::invalid_argument (path outside the assets root).
    static Ref<Template> Load(std::string_view assetPath);
    // Forgets cached templates (tests rewrite files).
    static void ClearCache();

    const std::string& path() const { return path_; }
    const nlohmann::json& document() const { return document_; }
    nlohmann::json Describe() const override { return {{"asset", path_}}; }

private:
    std::string path_;
    nlohmann::json document_;
};

// A new copy of the template's hierarchy in the current world's scene; its root
// is placed at the world position and rotation given (under `parent` if set).
SceneObject& Instantiate(const Template& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);
// The same at the root's stored pose.
SceneObject& Instantiate(const Template& original, Transform* parent = nullptr);
// A copy of a live hierarchy: references inside it point at the copies,
// references outside it stay.
SceneObject& Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

} // namespace engine
