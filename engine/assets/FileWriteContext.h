#pragma once
// Writing side of a scene or template file: gives every written object an id
// (its file id when it has a free one) and writes references among them.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/SerializeContext.h"

namespace engine {

class Object;
class SceneObject;
class Component;
class TypeInfo;

class FileWriteContext final : public WriteContext {
public:
    explicit FileWriteContext(const std::vector<SceneObject*>& roots);

    // References to objects outside the written hierarchies become
    // {"external": n} when collecting (live copies); otherwise null.
    void CollectExternals(bool collect) { collectExternals_ = collect; }
    const std::vector<Object*>& externals() const { return externals_; }

    nlohmann::json WriteReference(const Object* target) override;
    nlohmann::json WriteDocument();

private:
    void AssignIds();
    nlohmann::json WriteObject(const SceneObject& object);
    nlohmann::json WriteComponent(const Component& component);
    const nlohmann::json& Defaults(const TypeInfo& type);

    std::vector<SceneObject*> objects_; // depth first, parents before children
    std::map<const SceneObject*, std::string> ids_;
    std::map<const TypeInfo*, nlohmann::json> defaults_;
    std::vector<Object*> externals_;
    bool collectExternals_ = false;
};

} // namespace engine
