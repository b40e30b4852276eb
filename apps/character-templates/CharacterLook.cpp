/*
 * Supplies the finished look of each character kind through LookOf. Each factory assigns over the
 * struct's defaults, so a proportion it leaves out keeps the value from the header. The looks are
 * built together on the first LookOf call and then shared by reference for the rest of the run.
 */
#include "apps/character-templates/CharacterLook.h"

#include <stdexcept>

namespace character_templates {
namespace {

CharacterLook Pilkin() {
    CharacterLook look;
    look.kind = sandbox::TypeRagdoll::Pilkin;
    look.headRadius = 0.2f;
    look.skin = {1.0f, 0.83f, 0.68f, 1};
    look.hands = look.skin;
    look.body = {0.22f, 0.52f, 0.86f, 1};
    look.limbs = {0.2f, 0.24f, 0.36f, 1};
    look.juice = {0.82f, 0.08f, 0.1f, 1};
    return look;
}

CharacterLook Apple() {
    CharacterLook look;
    look.kind = sandbox::TypeRagdoll::Apple;
    look.legLength = 0.78f;
    look.torsoHeight = 0.5f;
    look.torsoWidth = 0.5f;
    look.armLength = 0.52f;
    look.chestShape = Shape::Sphere;
    look.headRadius = 0.15f;
    look.skin = {0.9f, 0.16f, 0.17f, 1};
    look.hands = {0.98f, 0.9f, 0.72f, 1};
    look.body = {0.86f, 0.12f, 0.14f, 1};
    look.limbs = {0.36f, 0.22f, 0.12f, 1};
    look.juice = {0.96f, 0.78f, 0.28f, 1};
    return look;
}

CharacterLook Corn() {
    CharacterLook look;
    look.kind = sandbox::TypeRagdoll::Corn;
    look.legLength = 1.0f;
    look.limbRadius = 0.055f;
    look.torsoHeight = 0.5f;
    look.torsoWidth = 0.3f;
    look.armLength = 0.62f;
    look.chestShape = Shape::Capsule;
    look.headShape = Shape::Capsule;
    look.headRadius = 0.15f;
    look.headHeight = 0.56f;
    look.skin = {0.99f, 0.84f, 0.2f, 1};
    look.hands = {0.36f, 0.68f, 0.26f, 1};
    look.body = {0.98f, 0.78f, 0.16f, 1};
    look.limbs = {0.32f, 0.62f, 0.24f, 1};
    look.juice = {1.0f, 0.93f, 0.55f, 1};
    return look;
}

} // namespace

// Throws for None before the table is touched. The returned reference points into a static array,
// so callers may keep it.
const CharacterLook& LookOf(sandbox::TypeRagdoll kind) {
    static const CharacterLook looks[] = {Pilkin(), Apple(), Corn()};
    if (kind == sandbox::TypeRagdoll::None) {
        throw std::invalid_argument("kind must name a character");
    }
    // The enumerator's value is the index, so the array order must follow the enum and the value
    // must be 0 to 2.
    return looks[static_cast<int>(kind)];
}

} // namespace character_templates
