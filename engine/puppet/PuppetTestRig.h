#pragma once
// A standing character built in code: eleven parts (pelvis, chest, head,
// upper and lower arms and legs) of boxes and capsules, each a Rigidbody with
// a ConfigurableJoint to its parent part, nested like a ragdoll under a root
// that holds the Puppet, plus an animated skeleton (a "Skeleton" child
// of the root with one bone per part, same names, same nesting) that the
// muscles follow. Everything stands in an identity bind pose; the feet touch
// the root's height. Tests, the bench and the game's templates start here.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/puppet/Puppet.h"
#include "engine/scene/Scene.h"

namespace engine {

// One part of the rig, positions relative to the point between the feet.
struct PuppetRigPart {
    std::string name;
    int parent = -1;       // index of the parent part, -1 on the root
    bool capsule = false;  // a capsule along Y, otherwise a box
    Vector3 size;          // box: full size; capsule: (radius, end-to-end height, 0) (metres)
    Vector3 center;        // metres
    Vector3 anchor;        // joint point to the parent (metres)
    float mass = 1.0f;     // kg
    float strength = 0.0f; // N·m of its muscle
    float pinWeight = 0.0f;
    // Joint range as the part's rotation against its parent about +x
    // (positive swings a hanging part backwards); y and z are symmetric
    // (0 and 0 make a hinge). Degrees.
    float lowX = 0.0f, highX = 0.0f, y = 0.0f, z = 0.0f;
};

class PuppetTestRig {
public:
    // The parts, parents first; index i is muscle i.
    static const std::vector<PuppetRigPart>& Parts();
    // Builds a character named `name` standing at `position`.
    static PuppetTestRig Build(Scene& scene, const Vector3& position = Vector3(),
                               const std::string& name = "Character");

    SceneObject& root() const { return *root_; }
    Puppet& puppet() const { return *puppet_; }
    // The part's body and bone by part name; throws std::invalid_argument for an unknown name.
    Rigidbody& Body(std::string_view part) const;
    Transform& Bone(std::string_view part) const;
    static int MuscleIndex(std::string_view part);

private:
    SceneObject* root_ = nullptr;
    Puppet* puppet_ = nullptr;
    std::vector<Transform*> bones_;
};

} // namespace engine
