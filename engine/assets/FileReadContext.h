#pragma once
// Reading side of a scene or template file: collects problems with their JSON
// pointers and resolves references once every object of the file exists.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/reflect/SerializeContext.h"

namespace engine {

class Object;
class SceneObject;

class FileReadContext final : public ReadContext {
public:
    explicit FileReadContext(std::string fileName) : fileName_(std::move(fileName)) {}

    void Error(const std::string& message) override;
    void ReadReference(const nlohmann::json& value, const TypeInfo* expected,
                       std::function<bool(Object*)> assign) override;

    // Registers an object under its file id; false when the id is taken.
    bool AddObject(const std::string& id, SceneObject& object);
    SceneObject* FindObject(const std::string& id) const;
    // Objects outside the file that {"external": n} stands for (live copies).
    void SetExternals(std::vector<Object*> externals) { externals_ = std::move(externals); }

    void ResolveReferences();
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct PendingReference {
        std::string id;
        std::string component;
        const TypeInfo* expected;
        std::string pointer;
        std::function<bool(Object*)> assign;
    };
    void Assign(const PendingReference& reference, Object* target);
    void ReadAsset(const std::string& path, const std::function<bool(Object*)>& assign);

    std::string fileName_;
    std::vector<std::string> problems_;
    std::map<std::string, SceneObject*> objects_;
    std::vector<PendingReference> pending_;
    std::vector<Object*> externals_;
};

// Object ids are strings in files; integers are accepted too.
bool ReadObjectId(const nlohmann::json& value, std::string& id);

} // namespace engine
