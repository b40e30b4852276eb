#pragma once
// A built-in humanoid: a fifteen-bone rig standing on y = 0, facing +z, arms out along x, and a
// skinned box body made for it (each box moves with one bone). Scene files build the skeleton
// from the same names and rest positions, and a ragdoll whose bones carry the same names pairs
// with it bone by bone.
//
// Bones, in bind-pose order, each under the one named after it ("" for the root):
//   Hips, Spine (Hips), Head (Spine),
//   UpperArm_L (Spine), Forearm_L (UpperArm_L), Hand_L (Forearm_L), and _R alike,
//   UpperLeg_L (Hips), LowerLeg_L (UpperLeg_L), Foot_L (LowerLeg_L), and _R alike.
// Left is -x.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Vector3.h"

namespace engine {

class Mesh;

struct HumanoidBone {
    std::string name;
    int parent = -1;       // index into HumanoidBones(), -1 for the root
    Vector3 localPosition; // rest position under the parent (the model root for Hips)
    Vector3 boxCenter;     // the bone's box, in the bone's space
    Vector3 boxSize;
    bool skin = false; // drawn with the second material (head, hands)
};

const std::vector<HumanoidBone>& HumanoidBones();
// Rest position of bone `index` in the model root's space.
Vector3 HumanoidRestPosition(int index);
// The skinned body: one box per bone weighted 1 to it, bind poses from the rest positions;
// sub-mesh 0 is the clothing, sub-mesh 1 the skin. Each box face is a grid of `segments` x
// `segments` quads (1: 180 triangles in all; 19: 64,980).
std::unique_ptr<Mesh> BuildHumanoidMesh(int segments = 1);

} // namespace engine
