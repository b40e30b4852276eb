/*
 * Gathers problems and references while a file is read. Null, asset and external references are
 * assigned at once, but an object reference may name an object further on in the file, so
 * ReadReference queues it. The caller registers objects with AddObject and then calls
 * ResolveReferences, which looks up the queued ids. Bad references are added to problems() instead
 * of being thrown, so one pass can report several and the caller has to check the list.
 */
#include "engine/assets/FileReadContext.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneFileError.h"
#include "engine/assets/Template.h"
#include "engine/core/AssetPaths.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// An integer becomes its decimal text, so 7 and "7" name the same object. An empty string is
// refused, though `id` has been overwritten by then.
bool ReadObjectId(const nlohmann::json& value, std::string& id) {
    if (value.is_string()) {
        id = value.get<std::string>();
        return !id.empty();
    }
    if (const auto number = detail::CheckedInteger<std::int64_t>(value)) {
        id = std::to_string(*number);
        return true;
    }
    return false;
}

void FileReadContext::Error(const std::string& message) {
    // With an empty pointer the text reads like "menu.json: /: message".
    problems_.push_back(fileName_ + ": " + (pointer_.empty() ? "/" : pointer_) + ": " + message);
}

void FileReadContext::ReadReference(const nlohmann::json& value, const TypeInfo* expected,
                                    std::function<bool(Object*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    if (value.is_object() && value.contains("asset") && value.size() == 1 &&
        value["asset"].is_string()) {
        ReadAsset(value["asset"].get<std::string>(), assign);
        return;
    }
    if (value.is_object() && value.contains("external") && value["external"].is_number_unsigned()) {
        const auto index = value["external"].get<std::uint64_t>();
        // The number is an index into the list given to SetExternals, which must keep the order in
        // which the writer numbered its targets.
        if (index >= externals_.size()) {
            Error("unknown external reference");
        } else if (!assign(externals_[index])) {
            Error("the referenced object does not fit this field");
        }
        return;
    }
    std::string id;
    const bool hasComponent = value.is_object() && value.contains("component");
    // The size test turns away extra keys: {"ref": "3", "component": "Image"} has the two it
    // needs, while {"ref": "3", "name": "a"} has two where one is allowed.
    if (!value.is_object() || !value.contains("ref") || !ReadObjectId(value["ref"], id) ||
        value.size() != (hasComponent ? 2u : 1u) ||
        (hasComponent && !value["component"].is_string())) {
        Error("expected a reference {\"ref\": id} or {\"ref\": id, \"component\": type}, "
              "an asset {\"asset\": path}, or null");
        return;
    }
    // `assign` is kept until ResolveReferences, so what it writes to must still exist then. The
    // pointer is copied because pointer_ changes as reading goes on.
    pending_.push_back(
        PendingReference{id, hasComponent ? value["component"].get<std::string>() : std::string(),
                         expected, pointer_, std::move(assign)});
}

void FileReadContext::ReadAsset(const std::string& path,
                                const std::function<bool(Object*)>& assign) {
    try {
        // A file with "objects" is a template; one with "type" a data asset.
        const std::filesystem::path file = AssetPaths::Resolve(path);
        const bool isTemplate = SceneFile::Parse(file, path).contains("objects");
        Object* asset = isTemplate ? static_cast<Object*>(Template::Load(path).get())
                                   : static_cast<Object*>(DataAsset::Load(path).get());
        if (!assign(asset)) {
            Error("the asset \"" + path + "\" does not fit this field");
        }
    } catch (const SceneFileError& error) {
        // The other file's whole problem list becomes one problem of this file, placed at the
        // referring field.
        Error("the asset \"" + path + "\" does not load:\n" + error.what());
    } catch (const std::exception& error) {
        Error(error.what());
    }
}

bool FileReadContext::AddObject(const std::string& id, SceneObject& object) {
    // On a taken id, emplace keeps the first object and the new one is not registered.
    return objects_.emplace(id, &object).second;
}

SceneObject* FileReadContext::FindObject(const std::string& id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

void FileReadContext::ResolveReferences() {
    for (const PendingReference& reference : pending_) {
        SceneObject* object = FindObject(reference.id);
        // Puts back the place of the reference, so errors point at its field and not at where
        // reading stopped.
        pointer_ = reference.pointer;
        if (!object) {
            Error("dangling reference: no object with id \"" + reference.id + "\"");
            continue;
        }
        if (reference.component.empty()) {
            Assign(reference, object);
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(reference.component);
        if (!type) {
            Error("unknown component type \"" + reference.component + "\"");
            continue;
        }
        Component* component = object->GetComponent(*type);
        if (!component) {
            Error("object \"" + reference.id + "\" has no " + reference.component);
            continue;
        }
        Assign(reference, component);
    }
    pointer_.clear();
    pending_.clear();
}

// {"ref": "3"} with Image as the expected type assigns the Image of object 3. With no expected
// type the object itself is passed on.
void FileReadContext::Assign(const PendingReference& reference, Object* target) {
    // A bare object reference in a component-typed field means that object's component.
    if (auto* object = dynamic_cast<SceneObject*>(target);
        object && reference.expected && reference.component.empty()) {
        target = object->GetComponent(*reference.expected);
        if (!target) {
            Error("object \"" + reference.id + "\" has no " + reference.expected->name());
            return;
        }
    }
    if (!reference.assign(target)) {
        Error("the referenced object does not fit this field");
    }
}

} // namespace engine
