/*
 * Converts between the live field, a SavedField value and its JSON document. Capture walks the
 * registry and copies each thing into plain values; ToJson writes those out, and FromJson rebuilds
 * them through a Reader that carries its place in the document, so a failure can name it. FromJson
 * builds only a value and never touches the scene. The writing and reading helpers mirror each
 * other key by key, so a key changed on one side has to change on the other.
 */
#include "sandbox/world/SavedField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/weapons/Underminer.h"
#include "sandbox/world/ObjectController.h"
#include "sandbox/world/ObjectDestroyer.h"
#include "sandbox/world/SceneObjects.h"
#include "sandbox/world/Unit.h"

namespace sandbox {

namespace {

// localtime_r fills the caller's own struct instead of a shared static one. The text takes 16
// characters and a terminator, well within the buffer.
std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Climbs from the node to the root noting each sibling index, then reverses the list so it reads
// downwards. A node that is child 2 of the root's child 0 collects 2, 0 and yields [0, 2]; the
// root itself yields an empty path. The node must be the root or lie below it, because the loop
// ends only on reaching the root.
std::vector<int> PathFrom(const engine::Transform& root, const engine::Transform& node) {
    std::vector<int> path;
    for (const engine::Transform* at = &node; at != &root; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Components that are absent leave the SavedThing defaults in place, so a prop without a
// controller counts as not frozen and one without an Underminer as intact.
SavedThing CaptureThing(const engine::SceneObject& object) {
    SavedThing thing;
    thing.templatePath = object.templatePath();
    thing.position = object.transform().position();
    thing.rotation = object.transform().rotation();
    if (const auto* unit = object.GetComponentInChildren<Unit>(true)) {
        thing.unit = true;
        thing.kind = unit->_typeRagdoll;
        thing.alive = unit->IsActive();
    }
    // The controller is looked up on the object itself, while the unit and the underminer may sit
    // on a child.
    if (const auto* controller = object.GetComponent<ObjectController>()) {
        thing.frozen = controller->frozen();
    }
    if (const auto* underminer = object.GetComponentInChildren<Underminer>(true)) {
        thing.intact = underminer->IsActive();
    }
    // The pose comes from the body's transform and the velocities from the body itself; the path
    // is relative to the captured object.
    for (const engine::Rigidbody* body : object.GetComponentsInChildren<engine::Rigidbody>()) {
        const engine::Transform& at = body->transform();
        thing.bodies.push_back({PathFrom(object.transform(), at), at.position(), at.rotation(),
                                body->velocity(), body->angularVelocity()});
    }
    return thing;
}

nlohmann::json Write(const engine::Vector3& v) {
    return engine::detail::WriteFloats(v.x, v.y, v.z);
}

// The order x, y, z, w is the one Reader::Rotation expects back.
nlohmann::json Write(const engine::Quaternion& q) {
    return engine::detail::WriteFloats(q.x, q.y, q.z, q.w);
}

// The state keys depend on the kind: units carry "type" and "alive", props "frozen" and "intact".
// ReadThing requires the same split.
nlohmann::json ThingJson(const SavedThing& thing) {
    nlohmann::json bodies = nlohmann::json::array();
    for (const SavedBody& body : thing.bodies) {
        // Every inner pair starts with a string, which is what makes nlohmann build an object here
        // and not an array of arrays.
        bodies.push_back({{"path", body.path},
                          {"position", Write(body.position)},
                          {"rotation", Write(body.rotation)},
                          {"velocity", Write(body.velocity)},
                          {"angularVelocity", Write(body.angularVelocity)}});
    }
    nlohmann::json json = {{"template", thing.templatePath},
                           {"kind", thing.unit ? "unit" : "prop"},
                           {"position", Write(thing.position)},
                           {"rotation", Write(thing.rotation)},
                           {"bodies", bodies}};
    if (thing.unit) {
        json["type"] = std::string(TypeRagdollName(thing.kind));
        json["alive"] = thing.alive;
    } else {
        json["frozen"] = thing.frozen;
        json["intact"] = thing.intact;
    }
    return json;
}

// Reads one document, throwing at the first problem with its JSON pointer.
class Reader {
public:
    explicit Reader(std::string pointer = "") : pointer_(std::move(pointer)) {}

    // Each At returns a new Reader one step deeper, so "/things" becomes "/things/2" and then
    // "/things/2/kind", and the parent can still be used for its other members.
    Reader At(const std::string& key) const { return Reader(pointer_ + "/" + key); }
    Reader At(std::size_t index) const { return Reader(pointer_ + "/" + std::to_string(index)); }

    // Never returns, so callers may use a value straight after its check, and KindNamed can end
    // with this call. An empty pointer is the root and is reported as "the document".
    [[noreturn]] void Fail(const std::string& expected) const {
        throw SavedFieldError((pointer_.empty() ? std::string("the document") : pointer_) +
                              ": expected " + expected);
    }

    // The const operator[] must not be given a missing key, hence the check before it. A missing
    // member is reported at the parent's pointer. The result refers into the document, which has
    // to outlive it.
    const nlohmann::json& Member(const nlohmann::json& object, const std::string& key) const {
        if (!object.is_object() || !object.contains(key)) {
            Fail("an object with \"" + key + "\"");
        }
        return object[key];
    }
    // The length must match exactly. A bad element is reported by its own index: [1, "a", 3] under
    // "position" fails at "position/1".
    template <std::size_t N> std::array<float, N> Floats(const nlohmann::json& json) const {
        std::array<float, N> out{};
        if (!json.is_array() || json.size() != N) {
            Fail("an array of " + std::to_string(N) + " finite numbers");
        }
        for (std::size_t i = 0; i < N; ++i) {
            const std::optional<float> value = engine::detail::CheckedFloat<float>(json[i]);
            if (!value) {
                At(i).Fail("a finite number");
            }
            out[i] = *value;
        }
        return out;
    }
    engine::Vector3 Vector(const nlohmann::json& json) const {
        const auto f = Floats<3>(json);
        return {f[0], f[1], f[2]};
    }
    engine::Quaternion Rotation(const nlohmann::json& json) const {
        const auto f = Floats<4>(json);
        const engine::Quaternion q(f[0], f[1], f[2], f[3]);
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        // The comparison is negated so that a NaN length would fail too, as does an infinite one
        // from squares that overflow. A length of 1.0005 passes and 1.002 does not; the accepted
        // value is not rescaled.
        if (!(std::abs(length - 1.0f) < 1e-3f)) {
            Fail("a unit quaternion [x, y, z, w]");
        }
        return q;
    }
    // Strict about the type: the numbers 0 and 1 are refused.
    bool Boolean(const nlohmann::json& json) const {
        if (!json.is_boolean()) {
            Fail("true or false");
        }
        return json.get<bool>();
    }
    std::string Text(const nlohmann::json& json) const {
        if (!json.is_string()) {
            Fail("a string");
        }
        return json.get<std::string>();
    }
    const nlohmann::json& Array(const nlohmann::json& json) const {
        if (!json.is_array()) {
            Fail("an array");
        }
        return json;
    }

private:
    std::string pointer_;
};

// Compares with the same TypeRagdollName that ThingJson writes, so names survive the round trip. A
// new kind must be added to this list and to the message.
TypeRagdoll KindNamed(const Reader& at, const std::string& name) {
    for (TypeRagdoll kind : {TypeRagdoll::Pilkin, TypeRagdoll::Apple, TypeRagdoll::Corn}) {
        if (name == TypeRagdollName(kind)) {
            return kind;
        }
    }
    at.Fail("a character kind (Pilkin, Apple or Corn)");
}

// An empty path is valid and means the root. Whether the named child exists cannot be checked
// here, since no scene is at hand.
SavedBody ReadBody(const Reader& at, const nlohmann::json& json) {
    SavedBody body;
    const Reader path = at.At("path");
    for (const nlohmann::json& index : path.Array(at.Member(json, "path"))) {
        const std::optional<int> value = engine::detail::CheckedInteger<int>(index);
        // The empty optional is tested first, as it must not be dereferenced. The failure names
        // the whole path, not the single index.
        if (!value || *value < 0) {
            path.Fail("child indices (integers >= 0)");
        }
        body.path.push_back(*value);
    }
    body.position = at.At("position").Vector(at.Member(json, "position"));
    body.rotation = at.At("rotation").Rotation(at.Member(json, "rotation"));
    body.velocity = at.At("velocity").Vector(at.Member(json, "velocity"));
    body.angularVelocity = at.At("angularVelocity").Vector(at.Member(json, "angularVelocity"));
    return body;
}

SavedThing ReadThing(const Reader& at, const nlohmann::json& json) {
    SavedThing thing;
    thing.templatePath = at.At("template").Text(at.Member(json, "template"));
    const std::string kind = at.At("kind").Text(at.Member(json, "kind"));
    // Checked before anything depends on it, because whatever is not "unit" would be read as a
    // prop below.
    if (kind != "unit" && kind != "prop") {
        at.At("kind").Fail("\"unit\" or \"prop\"");
    }
    thing.unit = kind == "unit";
    thing.position = at.At("position").Vector(at.Member(json, "position"));
    thing.rotation = at.At("rotation").Rotation(at.Member(json, "rotation"));
    // Only the members of this kind are required; those of the other kind keep their defaults.
    if (thing.unit) {
        thing.kind = KindNamed(at.At("type"), at.At("type").Text(at.Member(json, "type")));
        thing.alive = at.At("alive").Boolean(at.Member(json, "alive"));
    } else {
        thing.frozen = at.At("frozen").Boolean(at.Member(json, "frozen"));
        thing.intact = at.At("intact").Boolean(at.Member(json, "intact"));
    }
    const Reader bodies = at.At("bodies");
    const nlohmann::json& list = bodies.Array(at.Member(json, "bodies"));
    for (std::size_t i = 0; i < list.size(); ++i) {
        thing.bodies.push_back(ReadBody(bodies.At(i), list[i]));
    }
    return thing;
}

} // namespace

// With no camera the position and field of view keep their defaults, and 60 degrees still passes
// the range check in FromJson.
SavedField SavedField::Capture(const SceneObjects& registry, const engine::Camera* camera) {
    SavedField field;
    field.savedAt = LocalTimeNow();
    if (camera) {
        field.cameraPosition = camera->transform().position();
        field.cameraFov = camera->fieldOfView;
    }
    for (const auto& entry : registry.sceneObjects) {
        // An entry whose destroyer is gone is skipped, so the saved list can be shorter than the
        // registry's.
        if (const ObjectDestroyer* destroyer = entry.get()) {
            field.things.push_back(CaptureThing(destroyer->sceneObject()));
        }
    }
    return field;
}

nlohmann::json SavedField::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const SavedThing& thing : things) {
        list.push_back(ThingJson(thing));
    }
    return {
        {"format", kFormat},
        {"version", kVersion},
        {"savedAt", savedAt},
        {"camera", {{"position", Write(cameraPosition)}, {"fov", engine::WriteFloat(cameraFov)}}},
        {"things", list}};
}

// Format and version are checked before any other member, so a foreign document is reported as
// such and not as one with a missing key.
SavedField SavedField::FromJson(const nlohmann::json& document) {
    const Reader root;
    // value() throws on anything but an object, so is_object has to come first. A missing key
    // gives null, which equals no format string.
    if (!document.is_object() || document.value("format", nlohmann::json()) != kFormat) {
        throw SavedFieldError("not a saved field (no \"format\": \"" + std::string(kFormat) +
                              "\")");
    }
    // A missing version is null here and refused as well; lower numbers are refused just like
    // higher ones.
    if (document.value("version", nlohmann::json()) != kVersion) {
        throw SavedFieldError("a saved field of another version (this program reads version " +
                              std::to_string(kVersion) + ")");
    }
    SavedField field;
    field.savedAt = root.At("savedAt").Text(root.Member(document, "savedAt"));
    const Reader camera = root.At("camera");
    const nlohmann::json& view = root.Member(document, "camera");
    field.cameraPosition = camera.At("position").Vector(camera.Member(view, "position"));
    const nlohmann::json& fov = camera.Member(view, "fov");
    const std::optional<float> degrees = engine::detail::CheckedFloat<float>(fov);
    // Both ends are excluded: 0 and 180 fail, 60 passes.
    if (!degrees || *degrees <= 0.0f || *degrees >= 180.0f) {
        camera.At("fov").Fail("a field of view in (0, 180) degrees");
    }
    field.cameraFov = *degrees;
    const Reader at = root.At("things");
    const nlohmann::json& list = at.Array(root.Member(document, "things"));
    // The first bad thing throws out of the loop, so a partly read field is never returned.
    for (std::size_t i = 0; i < list.size(); ++i) {
        field.things.push_back(ReadThing(at.At(i), list[i]));
    }
    return field;
}

} // namespace sandbox
