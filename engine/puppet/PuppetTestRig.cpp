#include "engine/puppet/PuppetTestRig.h"

#include <stdexcept>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

PuppetRigPart Part(std::string name, int parent, bool capsule, Vector3 size, Vector3 center,
                   Vector3 anchor, float mass, float strength, float lowX, float highX, float y,
                   float z) {
    PuppetRigPart part;
    part.name = std::move(name);
    part.parent = parent;
    part.capsule = capsule;
    part.size = size;
    part.center = center;
    part.anchor = anchor;
    part.mass = mass;
    part.strength = strength;
    part.lowX = lowX;
    part.highX = highX;
    part.y = y;
    part.z = z;
    return part;
}

std::vector<PuppetRigPart> MakeParts() {
    std::vector<PuppetRigPart> parts;
    parts.push_back(
        Part("Pelvis", -1, false, {0.30f, 0.20f, 0.18f}, {0, 0.95f, 0}, {}, 11, 0, 0, 0, 0, 0));
    parts.push_back(Part("Chest", 0, false, {0.34f, 0.40f, 0.20f}, {0, 1.25f, 0}, {0, 1.05f, 0}, 20,
                         350, -20, 45, 30, 20));
    parts.push_back(Part("Head", 1, true, {0.10f, 0.26f, 0}, {0, 1.61f, 0}, {0, 1.46f, 0}, 5, 60,
                         -40, 40, 45, 30));
    parts[0].pinWeight = 0.5f;
    parts[1].pinWeight = 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? ".L" : ".R";
        const int upperArm = static_cast<int>(parts.size());
        parts.push_back(Part("UpperArm" + suffix, 1, true, {0.05f, 0.30f, 0},
                             {0.25f * side, 1.27f, 0}, {0.25f * side, 1.40f, 0}, 2.5f, 80, -150, 50,
                             45, 80));
        parts.push_back(Part("LowerArm" + suffix, upperArm, true, {0.045f, 0.28f, 0},
                             {0.25f * side, 0.98f, 0}, {0.25f * side, 1.12f, 0}, 2, 50, -140, 0, 0,
                             0));
    }
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? ".L" : ".R";
        const int thigh = static_cast<int>(parts.size());
        parts.push_back(Part("Thigh" + suffix, 0, true, {0.075f, 0.45f, 0},
                             {0.1f * side, 0.675f, 0}, {0.1f * side, 0.88f, 0}, 8, 400, -100, 30,
                             30, 40));
        parts.push_back(Part("Shin" + suffix, thigh, true, {0.06f, 0.45f, 0},
                             {0.1f * side, 0.225f, 0}, {0.1f * side, 0.45f, 0}, 4, 350, 0, 140, 0,
                             0));
    }
    return parts;
}

void AddCollider(SceneObject& object, const PuppetRigPart& part) {
    if (part.capsule) {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = part.size.x;
        capsule.height = part.size.y;
    } else {
        object.AddComponent<BoxCollider>().size = part.size;
    }
}

ConfigurableJointMotion MotionFor(float range) {
    return range > 0.0f ? ConfigurableJointMotion::Limited : ConfigurableJointMotion::Locked;
}

void AddJoint(SceneObject& object, const PuppetRigPart& part, Rigidbody& parent) {
    auto& joint = object.AddComponent<ConfigurableJoint>();
    joint.connectedBody = Ref<Rigidbody>(&parent);
    joint.anchor = part.anchor - part.center;
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    joint.angularXMotion = ConfigurableJointMotion::Limited;
    joint.angularYMotion = MotionFor(part.y);
    joint.angularZMotion = MotionFor(part.z);
    joint.lowAngularXLimit.limit = part.lowX;
    joint.highAngularXLimit.limit = part.highX;
    joint.angularYLimit.limit = part.y;
    joint.angularZLimit.limit = part.z;
}

// The part's object under `parentPart`, with its collider, body and joint.
Rigidbody& AddBody(Scene& scene, const PuppetRigPart& part, const Vector3& origin,
                   Transform& parentPart, Rigidbody* parentBody) {
    SceneObject& object = scene.CreateObject(part.name, &parentPart);
    object.transform().SetPosition(origin + part.center);
    AddCollider(object, part);
    auto& body = object.AddComponent<Rigidbody>();
    body.mass = part.mass;
    body.angularDrag = 0.5f;         // lets dead piles come to rest
    body.maxAngularVelocity = 20.0f; // limbs swing faster than the default cap
    if (parentBody) {
        AddJoint(object, part, *parentBody);
    }
    return body;
}

Muscle MakeMuscle(const PuppetRigPart& part, Rigidbody& body, Transform& bone) {
    Muscle muscle;
    muscle.name = part.name;
    muscle.rigidbody = Ref<Rigidbody>(&body);
    muscle.joint = Ref<ConfigurableJoint>(body.GetComponent<ConfigurableJoint>());
    muscle.target = Ref<Transform>(&bone);
    muscle.parentIndex = part.parent;
    muscle.strength = part.strength;
    muscle.pinWeight = part.pinWeight;
    return muscle;
}

} // namespace

const std::vector<PuppetRigPart>& PuppetTestRig::Parts() {
    static const std::vector<PuppetRigPart> parts = MakeParts();
    return parts;
}

PuppetTestRig PuppetTestRig::Build(Scene& scene, const Vector3& position, const std::string& name) {
    const auto& parts = Parts();
    PuppetTestRig rig;
    rig.root_ = &scene.CreateObject(name);
    rig.root_->transform().SetPosition(position);
    Transform& skeleton = scene.CreateObject("Skeleton", &rig.root_->transform()).transform();
    std::vector<Muscle> muscles;
    for (const PuppetRigPart& part : parts) {
        const auto parent = static_cast<std::size_t>(part.parent);
        Rigidbody* parentBody = part.parent < 0 ? nullptr : muscles[parent].rigidbody.get();
        Rigidbody& body =
            AddBody(scene, part, position,
                    parentBody ? parentBody->transform() : rig.root_->transform(), parentBody);
        Transform& bone =
            scene.CreateObject(part.name, part.parent < 0 ? &skeleton : rig.bones_[parent])
                .transform();
        bone.SetPosition(position + part.center);
        rig.bones_.push_back(&bone);
        muscles.push_back(MakeMuscle(part, body, bone));
    }
    rig.puppet_ = &rig.root_->AddComponent<Puppet>();
    rig.puppet_->muscles = std::move(muscles);
    return rig;
}

int PuppetTestRig::MuscleIndex(std::string_view part) {
    const auto& parts = Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == part) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument("part '" + std::string(part) + "' is not a part of the rig");
}

Rigidbody& PuppetTestRig::Body(std::string_view part) const {
    return *puppet_->muscles[static_cast<std::size_t>(MuscleIndex(part))].rigidbody;
}

Transform& PuppetTestRig::Bone(std::string_view part) const {
    return *bones_[static_cast<std::size_t>(MuscleIndex(part))];
}

} // namespace engine
