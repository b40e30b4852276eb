/*
 * Turns a parsed document into live objects in passes over one list of entries: create the objects
 * and read their headers, link parents, add components with their fields, then resolve references.
 * The order matters because a parent or a reference may name an object listed later. The passes
 * report into one shared context and carry on after a problem, so a single run gathers many. The
 * construction scope stays open throughout and is abandoned on failure or for a mere check;
 * otherwise the roots are placed and returned.
 */
#include "engine/assets/SceneBuilder.h"

#include <set>

#include "engine/assets/SceneFileError.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
const std::set<std::string> kObjectKeys = {"id",     "name",   "tag",       "layer",
                                           "active", "parent", "transform", "components"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};
} // namespace

// The name is copied into fileName_ before it is moved into context_; this relies on the order in
// which the members are declared.
SceneBuilder::SceneBuilder(Scene& scene, std::string fileName)
    : scene_(scene), fileName_(fileName), context_(std::move(fileName)) {}

void SceneBuilder::SetRootPose(const Vector3& position, const Quaternion& rotation) {
    rootPose_ = std::make_pair(position, rotation);
}

std::vector<SceneObject*> SceneBuilder::Build(const nlohmann::json& document) {
    // Opened before the first object is created, so that Abandon below covers everything this call
    // builds.
    Scene::ConstructionScope construction(scene_);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        context_.Error("expected an object {\"objects\": [...]}");
    } else {
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") {
                ReadContext::Scope scope(context_, key);
                context_.Error("unknown key \"" + key + "\"");
            }
        }
        ReadContext::Scope scope(context_, "objects");
        CreateObjects(document["objects"]);
        LinkParents();
        for (const Entry& entry : entries_) {
            ReadContext::Scope objectScope(context_, entry.index);
            AddComponents(entry);
        }
    }
    // Resolved only now, when the objects and components that a reference could name have been
    // created.
    context_.ResolveReferences();
    std::vector<SceneObject*> roots = Roots();
    // The roots are counted only for a document without problems, because an object whose parent
    // could not be linked has no parent and would be counted as a root too.
    if (requireSingleRoot_ && context_.problems().empty() && roots.size() != 1) {
        ReadContext::Scope scope(context_, "objects");
        context_.Error("a template has exactly one root object, found " +
                       std::to_string(roots.size()));
    }
    // A check abandons the objects even when nothing is wrong and returns an empty list, so its
    // caller must not take the front of the result.
    if (!context_.problems().empty() || checkOnly_) {
        construction.Abandon();
        if (!context_.problems().empty()) {
            throw SceneFileError(context_.problems());
        }
        return {};
    }
    for (SceneObject* root : roots) {
        if (parent_) {
            root->transform().SetParent(parent_, false);
        }
        // The pose is in world space, so it is set after the parent; set earlier, the change of
        // parent could move the root again.
        if (rootPose_) {
            root->transform().SetPositionAndRotation(rootPose_->first, rootPose_->second);
        }
    }
    return roots;
}

void SceneBuilder::CreateObjects(const nlohmann::json& objects) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ReadContext::Scope scope(context_, i);
        const nlohmann::json& json = objects[i];
        if (!json.is_object()) {
            context_.Error("expected an object");
            continue;
        }
        std::string id;
        // An object without a usable id gets no entry, so the later passes do not see it.
        if (!json.contains("id") || !ReadObjectId(json["id"], id)) {
            ReadContext::Scope idScope(context_, "id");
            context_.Error("expected an object id (a non-empty string or an integer)");
            continue;
        }
        SceneObject& object = scene_.CreateObject("GameObject");
        // A duplicate id is reported but the object is still read, so that its other problems show
        // up in the same run.
        if (!context_.AddObject(id, object)) {
            ReadContext::Scope idScope(context_, "id");
            context_.Error("duplicate object id \"" + id + "\"");
        }
        if (keepFileIds_) {
            object.SetFileId(id);
        }
        // The entry points into the document, which must therefore stay alive and unchanged during
        // the build. The index is the place in the file, not in entries_: if object 1 is skipped,
        // object 2 lands in entries_[1] but still reports as 2. Nothing clears entries_, so a
        // builder serves one Build.
        entries_.push_back(Entry{&object, &json, i});
        ReadObjectHeader(object, json);
    }
}

// Walks the keys that are present instead of looking up the expected ones, which is how misspelt
// keys are found; a missing key leaves the object's own default. The keys id, parent and
// components pass the check but have no branch here, since other passes read them.
void SceneBuilder::ReadObjectHeader(SceneObject& object, const nlohmann::json& json) {
    for (const auto& [key, value] : json.items()) {
        ReadContext::Scope scope(context_, key);
        if (!kObjectKeys.contains(key)) {
            context_.Error("unknown key \"" + key + "\"");
        } else if (key == "name" || key == "tag") {
            std::string text;
            JsonCodec<std::string>::Read(value, text, context_);
            key == "name" ? object.SetName(text) : object.SetTag(text);
        } else if (key == "layer") {
            int layer = 0;
            JsonCodec<int>::Read(value, layer, context_);
            // Layers 0 and 31 are both accepted; for -1 or 32 the object keeps the layer it had.
            if (layer < 0 || layer > 31) {
                context_.Error("expected a layer in 0..31");
            } else {
                object.SetLayer(layer);
            }
        } else if (key == "active") {
            bool active = true;
            JsonCodec<bool>::Read(value, active, context_);
            object.SetActive(active);
        } else if (key == "transform") {
            ReadTransform(object.transform(), value);
        }
    }
}

// Sets values local to the parent, so it can run before LinkParents has attached the object.
void SceneBuilder::ReadTransform(Transform& transform, const nlohmann::json& json) {
    if (!json.is_object()) {
        context_.Error("expected {\"position\", \"rotation\", \"scale\"}");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        ReadContext::Scope scope(context_, key);
        if (!kTransformKeys.contains(key)) {
            context_.Error("unknown key \"" + key + "\"");
        } else if (key == "position" || key == "scale") {
            // Starts from the neutral value for the key, because a scale of zero would flatten the
            // object.
            Vector3 vector = key == "scale" ? Vector3::one() : Vector3::zero();
            JsonCodec<Vector3>::Read(value, vector, context_);
            key == "scale" ? transform.SetLocalScale(vector) : transform.SetLocalPosition(vector);
        } else {
            Quaternion rotation;
            JsonCodec<Quaternion>::Read(value, rotation, context_);
            transform.SetLocalRotation(rotation);
        }
    }
}

// Needs the whole list from CreateObjects, so that a child may stand before its parent in the
// file.
void SceneBuilder::LinkParents() {
    for (const Entry& entry : entries_) {
        if (!entry.json->contains("parent")) {
            continue;
        }
        ReadContext::Scope objectScope(context_, entry.index);
        ReadContext::Scope scope(context_, "parent");
        std::string id;
        SceneObject* parent = nullptr;
        if (!ReadObjectId((*entry.json)["parent"], id)) {
            context_.Error("expected the id of the parent object");
        } else if (!(parent = context_.FindObject(id))) {
            // Each link is tested against those already made, so a cycle is caught at the link
            // that would close it. If A was put under B and B then names A as its parent, A is
            // already a child of B and the second link is refused.
            context_.Error("dangling reference: no object with id \"" + id + "\"");
        } else if (parent->transform().IsChildOf(entry.object->transform())) {
            context_.Error("the parent \"" + id + "\" is this object or one of its children");
        } else {
            entry.object->transform().SetParent(&parent->transform(), false);
        }
    }
}

void SceneBuilder::AddComponents(const Entry& entry) {
    if (!entry.json->contains("components")) {
        return;
    }
    ReadContext::Scope scope(context_, "components");
    const nlohmann::json& components = (*entry.json)["components"];
    if (!components.is_array()) {
        context_.Error("expected an array of components");
        return;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        ReadContext::Scope componentScope(context_, i);
        ReadComponent(*entry.object, components[i]);
    }
}

void SceneBuilder::ReadComponent(SceneObject& object, const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        context_.Error("expected a component {\"type\": name, fields...}");
        return;
    }
    const std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    Component* component = nullptr;
    // Transform is refused although it is a component, because the object already has one and the
    // file describes it under the key "transform".
    if (!type || !type->IsA(Component::StaticType()) || type == &Transform::StaticType()) {
        ReadContext::Scope scope(context_, "type");
        context_.Error("unknown component type \"" + typeName + "\"");
        return;
    }
    try {
        // A refusal by AddComponent is reported at the component's type, and its fields are
        // skipped because there is no component to read them into.
        component = &object.AddComponent(typeName);
    } catch (const std::exception& error) {
        ReadContext::Scope scope(context_, "type");
        context_.Error(error.what());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "type") {
            continue;
        }
        ReadContext::Scope scope(context_, key);
        // Handled before the field lookup, so "enabled" need not be a registered field of the
        // type.
        if (key == "enabled") {
            bool enabled = true;
            JsonCodec<bool>::Read(value, enabled, context_);
            component->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        // A field that exists but is not marked as stored is refused like an unknown one, so a
        // file cannot set it.
        if (!field || !field->stored) {
            context_.Error("unknown field \"" + key + "\" of " + typeName);
            continue;
        }
        field->read(*component, value, context_);
    }
}

// Lists the roots in file order. An object whose entry has no "parent" key counts even if its
// transform has a parent, and one that names a parent counts if the link was not made.
std::vector<SceneObject*> SceneBuilder::Roots() const {
    std::vector<SceneObject*> roots;
    for (const Entry& entry : entries_) {
        const Transform* parent = entry.object->transform().parent();
        if (!parent || !entry.json->contains("parent")) {
            roots.push_back(entry.object);
        }
    }
    return roots;
}

} // namespace engine
