#pragma once
// What tells the three characters apart: proportions, head and body shapes,
// colours and the colour of the juice they spill when they die.

#include <string>

#include "engine/core/math/Color.h"
#include "engine/puppet/RigPart.h"
#include "sandbox/world/TypeRagdoll.h"

namespace character_templates {

using Shape = engine::RigShape;

struct CharacterLook {
    sandbox::TypeRagdoll kind = sandbox::TypeRagdoll::Pilkin;
    // Metres.
    float legLength = 0.9f;   // hip to sole
    float limbRadius = 0.06f; // thighs; arms and shins are a little thinner
    float torsoHeight = 0.4f; // chest
    float torsoWidth = 0.34f;
    float armLength = 0.58f; // shoulder to hand
    Shape chestShape = Shape::Box;
    Shape headShape = Shape::Sphere;
    float headRadius = 0.16f;
    float headHeight = 0.32f; // capsule heads, end to end
    engine::Color skin;       // head
    engine::Color hands;
    engine::Color body;  // chest and pelvis
    engine::Color limbs; // arms and legs
    engine::Color juice; // the death effect
};

const CharacterLook& LookOf(sandbox::TypeRagdoll kind);

} // namespace character_templates
