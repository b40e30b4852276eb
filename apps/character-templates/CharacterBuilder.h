#pragma once
// Builds a character template in code: body parts with colliders, joints and
// meshes, the animated skeleton, the puppet and the sandbox components, wired
// the way the game expects them, then configured through the authoring
// commands (part components, mass split, joint projection).

#include "apps/character-templates/CharacterLook.h"
#include "engine/scene/Scene.h"

namespace character_templates {

// The character's root (active), standing with its feet at the origin, facing -z once
// instantiated turned 90 degrees about the vertical axis (as the creator does).
engine::SceneObject& BuildCharacter(engine::Scene& scene, const CharacterLook& look);

} // namespace character_templates
