#pragma once
// A standing character built in code: eleven parts (pelvis, chest, head,
// upper and lower arms and legs) of boxes and capsules, each a Rigidbody with
// a ConfigurableJoint to its parent part, nested like a ragdoll under a root
// that holds the Puppet, plus an animated skeleton (a "Skeleton" child
// of the root with one bone per part, same names, same nesting) that the
// muscles follow. Everything stands in an identity bind pose; the feet touch
// the root's height. The puppet's tests and the ragdoll bench use it; its
// parts are RigParts like those of the game's character templates, with fixed
// proportions and no meshes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/RigPart.h"
#include "engine/scene/Scene.h"

namespace engine {

class PuppetTestRig {
public:
    // The parts, parents first; index i is muscle i.
    static const std::vector<RigPart>& Parts();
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
