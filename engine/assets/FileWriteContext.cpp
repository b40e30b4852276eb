/*
 * Turns object hierarchies into a JSON document, leaving out values equal to their defaults. The
 * constructor gathers the objects depth first and gives them ids before anything is written, so a
 * reference can point to an object that comes later. WriteDocument then goes object by object, and
 * pointers met in fields are written by WriteReference from those ids. CollectExternals has to be
 * set before writing, since it decides what becomes of pointers that leave the hierarchies.
 */
#include "engine/assets/FileWriteContext.h"

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
void CollectDepthFirst(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectDepthFirst(child->sceneObject(), out);
    }
}
} // namespace

FileWriteContext::FileWriteContext(const std::vector<SceneObject*>& roots) {
    // Roots must not lie inside each other: a shared object would be gathered, and written, twice.
    for (SceneObject* root : roots) {
        CollectDepthFirst(*root, objects_);
    }
    AssignIds();
}

void FileWriteContext::AssignIds() {
    std::set<std::string> taken;
    // Existing ids get a pass of their own, so a new number cannot take an id owned by a later
    // object. On a duplicate the first object keeps it. Ids "1", none, "1", "3" become "1", "2",
    // "4", "3".
    for (const SceneObject* object : objects_) {
        if (!object->fileId().empty() && taken.insert(object->fileId()).second) {
            ids_[object] = object->fileId();
        }
    }
    int next = 1;
    for (const SceneObject* object : objects_) {
        if (ids_.contains(object)) {
            continue;
        }
        while (taken.contains(std::to_string(next))) {
            ++next;
        }
        ids_[object] = std::to_string(next);
        taken.insert(ids_[object]);
    }
}

nlohmann::json FileWriteContext::WriteReference(const Object* target) {
    if (!target) {
        return nullptr;
    }
    if (const auto* asset = dynamic_cast<const Asset*>(target)) {
        return asset->Describe();
    }
    const auto* object = dynamic_cast<const SceneObject*>(target);
    const auto* component = dynamic_cast<const Component*>(target);
    const SceneObject* owner = component ? &component->sceneObject() : object;
    // A component is found through its object's id, as in {"ref": "3", "component": "Image"}. For
    // any other kind of target, owner is null and the lookup is passed over.
    if (auto it = ids_.find(owner); owner && it != ids_.end()) {
        nlohmann::json reference = {{"ref", it->second}};
        if (component) {
            reference["component"] = component->GetType().name();
        }
        return reference;
    }
    if (collectExternals_) {
        // A target met twice gets two numbers, both leading to the same object. A reader needs
        // externals() in this order.
        externals_.push_back(const_cast<Object*>(target));
        return {{"external", externals_.size() - 1}};
    }
    return nullptr;
}

nlohmann::json FileWriteContext::WriteDocument() {
    // Made an array explicitly, so a document without roots holds [] and not null.
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneObject* object : objects_) {
        objects.push_back(WriteObject(*object));
    }
    return {{"objects", objects}};
}

nlohmann::json FileWriteContext::WriteObject(const SceneObject& object) {
    nlohmann::json json = {{"id", ids_.at(&object)}, {"name", object.name()}};
    if (object.tag() != "Untagged") {
        json["tag"] = object.tag();
    }
    if (object.layer() != 0) {
        json["layer"] = object.layer();
    }
    if (!object.activeSelf()) {
        json["active"] = false;
    }
    const Transform& transform = object.transform();
    // An object whose parent is not being written gets no "parent" and stands as a root in the
    // document.
    if (const Transform* parent = transform.parent();
        parent && ids_.contains(&parent->sceneObject())) {
        json["parent"] = ids_.at(&parent->sceneObject());
    }
    nlohmann::json pose = nlohmann::json::object();
    if (transform.localPosition() != Vector3::zero()) {
        pose["position"] = JsonCodec<Vector3>::Write(transform.localPosition(), *this);
    }
    if (transform.localRotation() != Quaternion::identity()) {
        pose["rotation"] = JsonCodec<Quaternion>::Write(transform.localRotation(), *this);
    }
    if (transform.localScale() != Vector3::one()) {
        pose["scale"] = JsonCodec<Vector3>::Write(transform.localScale(), *this);
    }
    if (!pose.empty()) {
        json["transform"] = pose;
    }
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        if (!dynamic_cast<const Transform*>(component.get())) {
            components.push_back(WriteComponent(*component));
        }
    }
    if (!components.empty()) {
        json["components"] = components;
    }
    return json;
}

nlohmann::json FileWriteContext::WriteComponent(const Component& component) {
    const TypeInfo& type = component.GetType();
    nlohmann::json json = {{"type", type.name()}};
    if (!component.enabled()) {
        json["enabled"] = false;
    }
    const nlohmann::json& defaults = Defaults(type);
    for (const FieldInfo* field : type.Fields()) {
        if (!field->stored) {
            continue;
        }
        nlohmann::json value = field->write(component, *this);
        // Comparing the JSON forms works for any field type. contains() comes first because
        // operator[] on a const json must not be given a missing key.
        if (!defaults.contains(field->name) || defaults[field->name] != value) {
            json[field->name] = std::move(value);
        }
    }
    return json;
}

// Writes a freshly created object once per type and keeps the result; std::map leaves its elements
// in place, so returned references hold as types are added. If Create gives nothing, the defaults
// stay empty and every stored field is written.
const nlohmann::json& FileWriteContext::Defaults(const TypeInfo& type) {
    auto it = defaults_.find(&type);
    if (it != defaults_.end()) {
        return it->second;
    }
    nlohmann::json defaults = nlohmann::json::object();
    if (std::unique_ptr<Object> fresh = type.Create()) {
        // References in a fresh component are empty, so no id is needed.
        for (const FieldInfo* field : type.Fields()) {
            if (field->stored) {
                defaults[field->name] = field->write(*fresh, *this);
            }
        }
    }
    return defaults_.emplace(&type, std::move(defaults)).first->second;
}

} // namespace engine
