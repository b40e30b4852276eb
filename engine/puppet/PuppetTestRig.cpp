/*
 * Turns a fixed table of body parts into a character in a scene: rigid bodies chained by joints, a
 * matching tree of bones, and a Puppet whose muscles tie the two together. One index runs through
 * it all: entry i of the table is muscle i and bone i, so a lookup by name searches the table and
 * uses the position it finds. The table lists parents before children, and the build loop relies
 * on this, since it takes the parent's body and bone from what earlier rounds stored.
 */
#include "engine/puppet/PuppetTestRig.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The leg and trunk stack up in height: shin 0 to 0.45 m, thigh 0.45 to 0.90, pelvis 0.85 to 1.05,
// chest 1.05 to 1.45. Changing one size means moving the neighbours' centres and anchors too. The
// masses add up to 69 kg.
std::vector<RigPart> MakeParts() {
    std::vector<RigPart> parts;
    // Must stay first, with the chest second: the literal parent indices 0 and 1 below count on
    // it. Without a parent it gets no joint, so anchor, strength and range keep their defaults.
    parts.push_back({.name = "Pelvis",
                     .shape = RigShape::Box,
                     .size = {0.30f, 0.20f, 0.18f},
                     .center = {0, 0.95f, 0},
                     .mass = 11,
                     .pinWeight = 0.5f});
    parts.push_back({.name = "Chest",
                     .parent = 0,
                     .shape = RigShape::Box,
                     .size = {0.34f, 0.40f, 0.20f},
                     .center = {0, 1.25f, 0},
                     .anchor = {0, 1.05f, 0},
                     .mass = 20,
                     .strength = 350,
                     .pinWeight = 0.5f,
                     .range = {.lowX = -20, .highX = 45, .y = 30, .z = 20}});
    // The capsule starts at 1.61 - 0.13 = 1.48 m, so the neck joint at 1.46 m lies in the small
    // gap above the chest.
    parts.push_back({.name = "Head",
                     .parent = 1,
                     .shape = RigShape::Capsule,
                     .size = {0.10f, 0.26f, 0},
                     .center = {0, 1.61f, 0},
                     .anchor = {0, 1.46f, 0},
                     .mass = 5,
                     .strength = 60,
                     .range = {.lowX = -40, .highX = 40, .y = 45, .z = 30}});
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? ".L" : ".R";
        // Taken before the push, so it is the index the upper arm is about to get: 3 on the left,
        // 5 on the right.
        const int upperArm = static_cast<int>(parts.size());
        parts.push_back({.name = "UpperArm" + suffix,
                         .parent = 1,
                         .shape = RigShape::Capsule,
                         .size = {0.05f, 0.30f, 0},
                         .center = {0.25f * side, 1.27f, 0},
                         .anchor = {0.25f * side, 1.40f, 0},
                         .mass = 2.5f,
                         .strength = 80,
                         .range = {.lowX = -150, .highX = 50, .y = 45, .z = 80}});
        // With y and z left at 0 the elbow is a hinge, and highX at 0 stops it at the straight
        // arm.
        parts.push_back({.name = "LowerArm" + suffix,
                         .parent = upperArm,
                         .shape = RigShape::Capsule,
                         .size = {0.045f, 0.28f, 0},
                         .center = {0.25f * side, 0.98f, 0},
                         .anchor = {0.25f * side, 1.12f, 0},
                         .mass = 2,
                         .strength = 50,
                         .range = {.lowX = -140}});
    }
    for (const float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? ".L" : ".R";
        const int thigh = static_cast<int>(parts.size());
        parts.push_back({.name = "Thigh" + suffix,
                         .parent = 0,
                         .shape = RigShape::Capsule,
                         .size = {0.075f, 0.45f, 0},
                         .center = {0.1f * side, 0.675f, 0},
                         .anchor = {0.1f * side, 0.88f, 0},
                         .mass = 8,
                         .strength = 400,
                         .range = {.lowX = -100, .highX = 30, .y = 30, .z = 40}});
        // The knee is a hinge that bends the opposite way to the elbow, from 0 to +140 degrees.
        parts.push_back({.name = "Shin" + suffix,
                         .parent = thigh,
                         .shape = RigShape::Capsule,
                         .size = {0.06f, 0.45f, 0},
                         .center = {0.1f * side, 0.225f, 0},
                         .anchor = {0.1f * side, 0.45f, 0},
                         .mass = 4,
                         .strength = 350,
                         .range = {.highX = 140}});
    }
    return parts;
}

// The part's object under `parentPart`, with its collider, body and joint.
Rigidbody& AddBody(Scene& scene, const RigPart& part, const Vector3& origin, Transform& parentPart,
                   Rigidbody* parentBody) {
    SceneObject& object = scene.CreateObject(part.name, &parentPart);
    // The object must stand at the part's centre, because the joint's anchor is measured from
    // there.
    object.transform().SetPosition(origin + part.center);
    AddRigCollider(object, part);
    Rigidbody& body = AddRigBody(object, part);
    if (parentBody) {
        AddRigJoint(object, part, *parentBody);
    }
    return body;
}

} // namespace

const std::vector<RigPart>& PuppetTestRig::Parts() {
    static const std::vector<RigPart> parts = MakeParts();
    return parts;
}

PuppetTestRig PuppetTestRig::Build(Scene& scene, const Vector3& position, const std::string& name) {
    const auto& parts = Parts();
    PuppetTestRig rig;
    rig.root_ = &scene.CreateObject(name);
    rig.root_->transform().SetPosition(position);
    Transform& skeleton = scene.CreateObject("Skeleton", &rig.root_->transform()).transform();
    std::vector<Muscle> muscles;
    for (const RigPart& part : parts) {
        // On the root, -1 wraps to a huge index that is never used: both lookups below test
        // part.parent first.
        const auto parent = static_cast<std::size_t>(part.parent);
        Rigidbody* parentBody = part.parent < 0 ? nullptr : muscles[parent].rigidbody.get();
        Rigidbody& body =
            AddBody(scene, part, position,
                    parentBody ? parentBody->transform() : rig.root_->transform(), parentBody);
        Transform& bone =
            scene.CreateObject(part.name, part.parent < 0 ? &skeleton : rig.bones_[parent])
                .transform();
        // Bone and part share one position, so the bind pose taken at Start has no offset between
        // them.
        bone.SetPosition(position + part.center);
        rig.bones_.push_back(&bone);
        muscles.push_back(MakeRigMuscle(part, body, bone));
    }
    rig.puppet_ = &rig.root_->AddComponent<Puppet>();
    rig.puppet_->muscles = std::move(muscles);
    return rig;
}

// Names must match exactly, side suffix included: "Shin.R" gives 10.
int PuppetTestRig::MuscleIndex(std::string_view part) {
    const auto& parts = Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == part) {
            return static_cast<int>(i);
        }
    }
    throw std::invalid_argument("part '" + std::string(part) + "' is not a part of the rig");
}

// Goes through the puppet's own muscle list, so that list must keep the table's order.
Rigidbody& PuppetTestRig::Body(std::string_view part) const {
    return *puppet_->muscles[static_cast<std::size_t>(MuscleIndex(part))].rigidbody;
}

Transform& PuppetTestRig::Bone(std::string_view part) const {
    return *bones_[static_cast<std::size_t>(MuscleIndex(part))];
}

} // namespace engine
